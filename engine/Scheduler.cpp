/*
 * Keeps timed callbacks in one list and runs the due ones in order of due time. Cancelling only
 * flags an entry as dead; Step erases flagged entries after its last call, so the indexes it
 * gathered stay valid while callbacks schedule or cancel. A count of live entries per owner lets
 * cancellation return without a scan for an owner that has none.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Clock.h"

namespace eng {

void Scheduler::Invoke(Component* owner, std::string name, float delay, std::function<void()> fn) {
  InvokeRepeating(owner, std::move(name), delay, 0, std::move(fn));
}

void Scheduler::InvokeRepeating(Component* owner, std::string name, float delay, float period,
                                std::function<void()> fn) {
  // The frame stamp holds back even a zero delay: a call scheduled in frame 10 cannot run until
  // frame 11, because Step wants a smaller stamp than the current frame.
  entries_.push_back(Entry{seq_++, owner, std::move(name), clock_.time + std::max(0.f, delay),
                           std::max(0.f, period), std::move(fn), clock_.frameCount, false});
  ++owners_[owner];
}

void Scheduler::MarkDead(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  auto it = owners_.find(e.owner);
  if (it != owners_.end() && --it->second == 0) owners_.erase(it);
}

void Scheduler::Cancel(const Component* owner, std::string_view name) {
  if (!owners_.count(owner)) return;
  for (auto& e : entries_)
    if (e.owner == owner && e.name == name) MarkDead(e);
}

void Scheduler::CancelAll(const Component* owner) {
  if (!owners_.count(owner)) return;  // the common case when objects are destroyed
  for (auto& e : entries_)
    if (e.owner == owner) MarkDead(e);
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.dead && e.owner == owner && e.name == name; });
}

void Scheduler::Step() {
  due_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.dead && e.frame < clock_.frameCount && clock_.time >= e.next - 1e-9) due_.push_back(i);
  }
  // Index order is scheduling order, so it breaks ties; std::sort needs no buffer.
  std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
    double na = entries_[a].next, nb = entries_[b].next;
    return na != nb ? na < nb : a < b;
  });
  stepping_ = true;
  for (size_t i : due_) {
    if (entries_[i].dead) continue;
    // Copy the call out: the callee may schedule more (entries_ may reallocate).
    std::function<void()> fn = entries_[i].fn;
    // The entry is updated before the call, so a callback can cancel its own repetition. The
    // period is added to the due time, not to the current time, so lateness does not build up: due
    // at 1.0 with period 0.5 and run at 1.02, it is next due at 1.5.
    if (entries_[i].period > 0)
      entries_[i].next += entries_[i].period;
    else
      MarkDead(entries_[i]);
    fn();
  }
  stepping_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng

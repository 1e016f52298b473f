#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Clock.h"

namespace eng {

void Scheduler::Invoke(Component* owner, std::string name, float delay, std::function<void()> fn) {
  InvokeRepeating(owner, std::move(name), delay, 0, std::move(fn));
}

void Scheduler::InvokeRepeating(Component* owner, std::string name, float delay, float period,
                                std::function<void()> fn) {
  entries_.push_back(Entry{seq_++, owner, std::move(name), clock_.time + std::max(0.f, delay),
                           std::max(0.f, period), std::move(fn), clock_.frameCount, false});
}

void Scheduler::Cancel(const Component* owner, std::string_view name) {
  for (auto& e : entries_)
    if (e.owner == owner && e.name == name) e.dead = true;
}

void Scheduler::CancelAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == owner && e.name == name;
  });
}

void Scheduler::Step() {
  due_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!e.dead && e.frame < clock_.frameCount && clock_.time >= e.next - 1e-9) due_.push_back(i);
  }
  std::stable_sort(due_.begin(), due_.end(),
                   [this](size_t a, size_t b) { return entries_[a].next < entries_[b].next; });
  stepping_ = true;
  for (size_t i : due_) {
    if (entries_[i].dead) continue;
    // Copy the call out: the callee may schedule more (entries_ may reallocate).
    std::function<void()> fn = entries_[i].fn;
    if (entries_[i].period > 0)
      entries_[i].next += entries_[i].period;
    else
      entries_[i].dead = true;
    fn();
  }
  stepping_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng

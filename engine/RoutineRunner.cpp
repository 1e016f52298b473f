/*
 * Owns the started coroutines and drives them from one wait to the next. Start runs a routine to
 * its first wait, the awaitables store what it waits for in its promise, and Step resumes those
 * whose wait is over. Stopped or finished entries are only marked dead, and Compact removes them
 * later, so indexes hold while routines run. A resume can start further routines and move the
 * entries, so an Entry pointer or reference must not be used across one.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace eng {

RoutineRunner* RoutineRunner::Current() {
  return &Engine::Get().routines();
}

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  RoutineId id = nextId_++;
  h.promise().owner = owner;
  h.promise().id = id;
  entries_.push_back(Entry{id, owner, h, clock_.frameCount, false, 0});
  ++owners_[owner];
  // Run at once up to the first wait, like any other resume.
  Resume(entries_.back());
  // A routine that ended in its first run leaves a dead entry or none, and both are reported as 0.
  Entry* e = Find(id);
  if (!e || e->dead) return 0;
  return id;
}

// Entries stay in start order and ids only grow, so they are sorted by id.
RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, RoutineId v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}
const RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) const {
  return const_cast<RoutineRunner*>(this)->Find(id);
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  const Entry* e = Find(id);
  return e && !e->dead;
}

size_t RoutineRunner::Count() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.dead; }));
}

void RoutineRunner::Stop(RoutineId id) {
  Entry* e = Find(id);
  if (!e || e->dead) return;
  // Marked before the frame is destroyed, so a destructor in it that calls Stop for the same id
  // returns early.
  MarkDead(*e);
  if (id == running_) {
    // A coroutine may not be destroyed while it executes, so Resume does it after the next
    // suspension.
    stopRunning_ = true;  // destroyed once it suspends
    return;
  }
  e->handle.destroy();
  e->handle = {};
}

void RoutineRunner::SetParent(RoutineId child, RoutineId parent) {
  if (Entry* e = Find(child)) e->parent = parent;
}

void RoutineRunner::StopAll(const Component* owner) {
  auto it = owners_.find(owner);
  if (it == owners_.end()) return;  // the common case when objects are destroyed
  // Stop marks entries without erasing them, so this loop stays valid. The owner's count may be
  // erased on the way, so the iterator above is not used again.
  for (auto& e : entries_)
    if (e.owner == owner && !e.dead) Stop(e.id);
}

void RoutineRunner::MarkDead(Entry& e) {
  e.dead = true;
  auto it = owners_.find(e.owner);
  if (it != owners_.end() && --it->second == 0) owners_.erase(it);
}

bool RoutineRunner::Ready(const Entry& e) const {
  // Holds a wait begun in this frame until the next one, even a wait of zero seconds.
  if (e.dead || e.waitFrame >= clock_.frameCount) return false;
  const Wait& w = e.handle.promise().wait;
  switch (w.kind) {
    case Wait::Kind::None:
      return true;
    case Wait::Kind::GameTime:
      // The small margin absorbs rounding in the summed time, which could otherwise cost a whole
      // frame.
      return clock_.time >= w.until - 1e-9;
    case Wait::Kind::RealTime:
      return clock_.unscaledTime >= w.until - 1e-9;
    case Wait::Kind::Frames:
      return clock_.frameCount >= w.frame;
    case Wait::Kind::Condition:
      return !w.condition || w.condition();
    case Wait::Kind::Routine:
      // A child that ended, was stopped or never existed counts as over, so the waiting routine
      // cannot hang on it.
      return !IsRunning(w.child);
  }
  return true;
}

double RoutineRunner::DueKey(const Entry& e) const {
  const Wait& w = e.handle.promise().wait;
  if (w.kind == Wait::Kind::GameTime) return w.until;
  // Moves a real-time deadline onto the game clock so both kinds can be compared: with game time
  // 10, unscaled time 14 and a deadline of 13.5 the key is 9.5, ahead of a game-time wait due at
  // 9.8.
  if (w.kind == Wait::Kind::RealTime) return w.until - clock_.unscaledTime + clock_.time;
  return clock_.time;
}

void RoutineRunner::Resume(Entry& entry) {
  RoutineId id = entry.id;
  Routine::Handle h = entry.handle;
  h.promise().wait = Wait{};
  // Resumes nest when a routine starts or awaits another, so the outer routine's id and stop flag
  // are saved here and put back afterwards.
  RoutineId outer = running_;
  bool outerStop = stopRunning_;
  running_ = id;
  stopRunning_ = false;
  h.resume();
  bool stopped = stopRunning_;
  running_ = outer;
  stopRunning_ = outerStop;
  // entries_ may have grown during the resume: look the entry up again.
  Entry* e = Find(id);
  // Copied out because destroying the frame below also destroys the promise that holds it.
  std::exception_ptr error = h.promise().error;
  if (h.done() || stopped || error) {
    h.destroy();
    RoutineId parent = 0;
    if (e) {
      if (!e->dead) MarkDead(*e);
      e->handle = {};
      parent = e->parent;
    }
    // Thrown only once the frame is gone and the entry is dead, so the runner's own records are
    // settled before the error leaves.
    if (error) std::rethrow_exception(error);
    // A routine waiting on this one carries on now rather than a frame later.
    if (Entry* p = parent ? Find(parent) : nullptr;
        p && !p->dead && p->handle && p->handle.promise().wait.kind == Wait::Kind::Routine &&
        p->handle.promise().wait.child == id)
      Resume(*p);
    return;
  }
  if (e) e->waitFrame = clock_.frameCount;
}

void RoutineRunner::Step() {
  // The ready set is fixed before anything is resumed, so a routine started during this phase gets
  // no second run in it.
  ready_.clear();
  for (size_t i = 0; i < entries_.size(); ++i)
    if (Ready(entries_[i])) ready_.push_back(i);
  // Index order is start order, so it breaks ties; std::sort needs no buffer.
  std::sort(ready_.begin(), ready_.end(), [this](size_t a, size_t b) {
    double da = DueKey(entries_[a]), db = DueKey(entries_[b]);
    return da != db ? da < db : a < b;
  });
  // Entries only grow during the phase, so the indexes stay valid.
  for (size_t i : ready_) {
    Entry& e = entries_[i];
    // A routine resumed earlier in this loop may have stopped this one.
    if (e.dead) continue;
    Resume(e);
  }
  Compact();
}

void RoutineRunner::Compact() {
  // Erasing while a routine runs would shift entries that a caller further up is still walking.
  // The erase keeps the order, which the binary search in Find needs.
  if (running_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineRunner& r = Engine::Get().routines();
  // Ownership of the child's frame passes to the runner. The parent is linked only after Start
  // returns, so a child that ends at once cannot resume a parent still on its way into suspension.
  childId = r.Start(h.promise().owner, Routine(std::exchange(child, {})));
  if (childId == 0) return false;  // finished at once: carry on without waiting
  h.promise().wait = Wait::Child(childId);
  r.SetParent(childId, h.promise().id);
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = Wait::Time(Wait::Kind::GameTime, Engine::Get().clock().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = Wait::Time(Wait::Kind::RealTime, Engine::Get().clock().unscaledTime + seconds);
}

void WaitFrames::await_suspend(Routine::Handle h) const {
  // Counted from the current frame: in frame 100, WaitFrames{1} resumes in frame 101.
  h.promise().wait = Wait::Frame(Engine::Get().clock().frameCount + frames);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  // The condition is moved out, so one WaitUntil object serves a single await.
  h.promise().wait = Wait::Until(std::move(condition));
}

bool WaitRoutine::await_ready() const noexcept {
  return !Engine::Get().routines().IsRunning(id);
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
  h.promise().wait = Wait::Child(id);
}

}  // namespace eng

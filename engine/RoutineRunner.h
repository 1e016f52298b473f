#pragma once
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace eng {

struct Clock;

// Runs every live routine once per frame when its wait is over, in a stable order: due
// time, then start order. A wait begun in a frame is never over in that same frame.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  ~RoutineRunner();

  // Runs the routine at once up to its first wait. Returns 0 when it finished right away.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  // parent awaits child: it resumes in the same frame the child ends.
  void SetParent(RoutineId child, RoutineId parent);
  size_t Count() const;

  void Step();  // the routines phase of a frame

  static RoutineRunner* Current();  // the runner of the current engine

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    int64_t waitFrame;  // frame in which the current wait began
    bool dead;
    RoutineId parent = 0;  // a routine waiting on this one, resumed as soon as it ends
  };
  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  bool Ready(const Entry& e) const;
  double DueKey(const Entry& e) const;
  void Resume(Entry& e);
  void Compact();
  void MarkDead(Entry& e);

  const Clock& clock_;
  std::vector<Entry> entries_;                        // in start order
  std::vector<size_t> ready_;                         // reused each frame
  std::unordered_map<const Component*, int> owners_;  // live routines per owner
  RoutineId nextId_ = 1;
  RoutineId running_ = 0;
  bool stopRunning_ = false;
  friend struct Routine::promise_type;
};

}  // namespace eng

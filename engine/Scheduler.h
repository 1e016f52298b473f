#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
struct Clock;

// Calls scheduled by name in game time, once or repeating. They run whether or not the
// owner is active and end only when cancelled or when the owner is destroyed.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  void Invoke(Component* owner, std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(Component* owner, std::string name, float delay, float period,
                       std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  void Step();  // the scheduled-calls phase of a frame

 private:
  struct Entry {
    uint64_t seq;
    Component* owner;
    std::string name;
    double next;
    float period;  // 0: once
    std::function<void()> fn;
    int64_t frame;  // frame in which it was scheduled
    bool dead;
  };
  void MarkDead(Entry& e);

  const Clock& clock_;
  std::vector<Entry> entries_;
  std::vector<size_t> due_;
  std::unordered_map<const Component*, int> owners_;  // live calls per owner
  uint64_t seq_ = 0;
  bool stepping_ = false;
};

}  // namespace eng

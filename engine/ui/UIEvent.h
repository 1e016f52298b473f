#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Listeners of a widget event, called in the order they were added.
class UIEvent {
 public:
  using Listener = std::function<void()>;

  void Add(Listener fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAll() { listeners_.clear(); }
  size_t count() const { return listeners_.size(); }
  void Invoke() const {
    // A copy: listeners may add or remove listeners while being called.
    std::vector<Listener> now = listeners_;
    for (auto& fn : now) fn();
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng

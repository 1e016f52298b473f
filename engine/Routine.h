#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/StdCompat.h"

namespace eng {

class Component;
using RoutineId = uint64_t;

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, GameTime, RealTime, Frames, Condition, Routine };
  Kind kind = Kind::None;
  double until = 0;   // GameTime / RealTime
  int64_t frame = 0;  // Frames: resume at or after this frame
  std::function<bool()> condition;
  RoutineId child = 0;  // Routine

  static Wait Time(Kind k, double until) {
    Wait w;
    w.kind = k;
    w.until = until;
    return w;
  }
  static Wait Frame(int64_t frame) {
    Wait w;
    w.kind = Kind::Frames;
    w.frame = frame;
    return w;
  }
  static Wait Until(std::function<bool()> c) {
    Wait w;
    w.kind = Kind::Condition;
    w.condition = std::move(c);
    return w;
  }
  static Wait Child(RoutineId id) {
    Wait w;
    w.kind = Kind::Routine;
    w.child = id;
    return w;
  }
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the engine.
//   Routine IeBuild() { co_await WaitForSeconds(2); ... }
//   StartRoutine(IeBuild());
class Routine {
 public:
  struct promise_type {
    Wait wait;
    Component* owner = nullptr;
    RoutineId id = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct ChildAwaiter {
      std::coroutine_handle<promise_type> child;  // owned until started
      RoutineId childId = 0;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<promise_type> h);
      void await_resume() const noexcept {}
    };
    // co_await another routine: it runs as its own routine of the same owner, and this
    // one waits until it ends.
    ChildAwaiter await_transform(Routine child);
    template <class A>
    A&& await_transform(A&& a) noexcept {
      return std::forward<A>(a);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter{child.release()};
}

// Awaitables. Each may only be awaited inside a Routine.
struct WaitForSeconds {  // game time (scaled)
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // unscaled
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFrames {  // WaitFrames{1} resumes next frame
  int frames = 1;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() {
  return WaitFrames{1};
}

// checked once per frame. g++ 12 may destroy temporaries of a co_await expression twice
// when the routine is stopped while it waits there, so name a condition whose captures
// own memory (strings, containers) before awaiting it:
//   eng::WaitUntil ready{[this, name] { return Has(name); }};
//   co_await ready;
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitRoutine {  // an already started routine, by id
  RoutineId id;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace eng

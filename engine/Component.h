#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Life.h"
#include "engine/Routine.h"

namespace eng {

class GameObject;
class Transform;

// Behaviour attached to a GameObject. The engine calls the hooks at fixed moments; see
// engine/README.md for the order.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void enabled(bool value);
  inline bool isActiveAndEnabled() const;          // defined in GameObject.h, asked every frame
  bool isDestroyed() const { return destroyed_; }  // Destroy was called (pending until frame end)

  // Timed routines, stopped when this object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls scheduled by name in game time; they also run while the object is inactive.
  void Invoke(std::string name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  std::weak_ptr<const void> lifeToken() const { return life_.lifeToken(); }

 protected:
  virtual void Awake() {}      // on creation (first activation)
  virtual void OnEnable() {}   // on activation
  virtual void OnDisable() {}  // on deactivation
  virtual void Start() {}      // first frame, before the first Update
  // Once per frame. A kind without one of its own says so at its first call and leaves the
  // engine's update list.
  virtual void Update() { updates_ = false; }
  virtual void OnDestroy() {}  // on destruction

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentCast;
  GameObject* gameObject_ = nullptr;
  uint32_t typeIndex_ = UINT32_MAX;  // of the dynamic type, set when attached
  Life life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool queuedForStart_ = false;
  bool destroyed_ = false;
  bool updates_ = true;  // false once the empty Update above ran

  // Belongs in the engine's update list while its object is active.
  bool getsUpdate() const { return started_ && updates_ && enabled_ && !destroyed_; }
};

}  // namespace eng

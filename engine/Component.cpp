/*
 * Forwards a component's requests to the engine's routines and scheduler, reached through its
 * GameObject. The component is passed along as owner, which lets StopAllRoutines and CancelInvoke
 * act on its own entries. These calls need an attached component, as gameObject_ is null until
 * then.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace eng {

Transform& Component::transform() const {
  return gameObject_->transform;
}

void Component::enabled(bool value) {
  // Setting the same value again runs no hooks.
  if (enabled_ == value) return;
  enabled_ = value;
  Engine& e = gameObject_->engine();
  // The engine is told before the early return below, because getsUpdate() depends on enabled_
  // whether or not hooks run.
  e.UpdatesChanged();
  // On an inactive, batched or destroyed object only the flag changes here, with no hook call.
  if (!gameObject_->activeInHierarchy() || gameObject_->inBatch_ || destroyed_) return;
  if (value)
    e.AwakeAndEnable(this);
  else
    e.DisableComponent(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  return gameObject_->engine().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  gameObject_->engine().routines().Stop(id);
}
void Component::StopAllRoutines() {
  gameObject_->engine().routines().StopAll(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  gameObject_->engine().scheduler().Invoke(this, std::move(name), delay, std::move(fn));
}
void Component::InvokeRepeating(std::string name, float delay, float period,
                                std::function<void()> fn) {
  gameObject_->engine().scheduler().InvokeRepeating(this, std::move(name), delay, period,
                                                    std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  gameObject_->engine().scheduler().Cancel(this, name);
}
void Component::CancelInvoke() {
  gameObject_->engine().scheduler().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->engine().scheduler().IsInvoking(this, name);
}

}  // namespace eng

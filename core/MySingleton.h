#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Base of the components that exist at most once at a time. T is the derived class itself.
//
// The first instance to be created registers; a later one destroys its whole scene object
// (at the end of the frame) but still runs the rest of its derived creation step. Derived
// classes with their own creation work override Awake and call the base first:
//
//   void Awake() override {
//     MySingleton::Awake();
//     if (IsDuplicate()) return;  // optional: skip work a doomed copy should not do
//     ...
//   }
//
// An instance whose object has been destroyed counts as absent once the destruction is
// carried out (end of frame, or at once on a scene switch), so a scene that is loaded again
// registers its new controller.
template <class T>
class MySingleton : public eng::Component {
 public:
  static T* GetInstance() { return _instance.get(); }

  // Click handler for a UI button; screen controllers override it.
  virtual void SetButton(eng::GameObject* _bu) {}

 protected:
  void Awake() override {
    if (_instance) {
      duplicate_ = true;
      gameObject().engine().Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

  bool IsDuplicate() const { return duplicate_; }

  inline static eng::Ref<T> _instance;

 private:
  bool duplicate_ = false;
};

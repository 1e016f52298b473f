#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/MySingleton.h"
#include "engine/Automation.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "screens/ScreenScene.h"

namespace eng {
class Engine;
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// Base of the progress screens' controllers (units, upgrades, daily gift, missions): one a
// scene, built in code by T::Build(engine), which on its first frame runs T's Open and from
// then on reports T's State() to the automation state as the part T::kPart, until its
// scene closes.
template <class T>
class ProgressScreen : public MySingleton<T> {
 protected:
  struct Built {
    T* screen;
    ScreenScene::Parts frame;
  };
  // The scene frame with its title, and the controller T on its own object.
  static Built Create(eng::Engine& engine, const char* name, const std::string& title,
                      eng::Color background) {
    ScreenScene::Parts frame = ScreenScene::Build(engine, title, background);
    return {engine.CreateObject(name)->template AddComponent<T>(), frame};
  }

  virtual void Open() = 0;  // the screen's first-frame work

  void Start() final {
    Open();
    eng::Automation::AddState(T::kPart, [] {
      const T* screen = T::GetInstance();
      return screen ? screen->State() : nlohmann::json();
    });
  }
  void OnDestroy() override {
    // A doomed duplicate leaves the report of the screen that stays.
    if (T::GetInstance() == this || !T::GetInstance()) eng::Automation::RemoveState(T::kPart);
  }
};

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TheEventManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "ui/Popup.h"
#include "ui/TheUIManager.h"

namespace uitest {

using POP_UP = TheUIManager::POP_UP;
using SCENE = TheUIManager::SCENE;

// What other listeners of the pop-up and scene events saw, in order; each entry carries
// the manager's IS_SHOWING as it was when the listener ran.
struct EventLog {
  std::vector<std::string> events;
  void Show() { Add("show"); }
  void Hide() { Add("hide"); }
  void Start() { Add("start"); }
  void Add(const char* what) {
    TheUIManager* ui = TheUIManager::GetInstance();
    events.push_back(std::string(what) + (ui && ui->IS_SHOWING ? "+" : "-"));
  }
};

// A run of the real engine loop with the UI manager on its persistent root and one tiny
// scene per scene name (a camera; the build frame is recorded).
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(1920, 1080);
    eng::Input::Reset();
    eng::EventSystem::Reset();
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddPhaseHook(eng::Engine::Phase::Input, [] {
      eng::Input::NewFrame();
      eng::EventSystem::Process();
    });
    for (int i = 0; i < eng::EnumCount<SCENE>(); ++i) {
      std::string name(eng::EnumName(SCENE(i)));
      engine_->scenes().Register(
          name, {[this, name] {
                   engine_->CreateObject("Main Camera")->AddComponent<eng::Camera>();
                   built_.push_back({name, eng::Time::frameCount()});
                 },
                 {}});
    }
    ui_ = engine_->CreateObject("TheUIManager")->AddComponent<TheUIManager>();
    engine_->scenes().LoadScene("MainMenu");
    built_.clear();
    TheEventManager::OnShowPopup.Subscribe(&log_, &EventLog::Show);
    TheEventManager::OnHidePopup.Subscribe(&log_, &EventLog::Hide);
    TheEventManager::OnStartScene.Subscribe(&log_, &EventLog::Start);
  }
  void TearDown() override {
    TheEventManager::OnShowPopup.Unsubscribe(&log_, &EventLog::Show);
    TheEventManager::OnHidePopup.Unsubscribe(&log_, &EventLog::Hide);
    TheEventManager::OnStartScene.Unsubscribe(&log_, &EventLog::Start);
    engine_.reset();
    eng::Input::Reset();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // Frames until the condition holds; false after the limit.
  template <class F>
  bool FramesUntil(F condition, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      engine_->Step();
    }
    return condition();
  }
  bool Active(POP_UP p) const {
    Popup* popup = ui_->GetPopup(p);
    return popup && popup->gameObject().activeInHierarchy();
  }
  std::vector<std::string> Showing() const {
    std::vector<std::string> out;
    for (const auto& p : ui_->LIST_SHOWING_POPUP)
      out.emplace_back(p ? eng::EnumName(p->ePopup) : "null");
    return out;
  }
  void Back() {
    eng::Input::InjectBack();
    Frames();
  }

  struct Built {
    std::string scene;
    int64_t frame;
  };
  std::unique_ptr<eng::Engine> engine_;
  TheUIManager* ui_ = nullptr;
  EventLog log_;
  std::vector<Built> built_;
};

using Strings = std::vector<std::string>;

}  // namespace uitest

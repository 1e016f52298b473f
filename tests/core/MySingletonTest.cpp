/*
 * Checks how MySingleton picks its instance when components are created, duplicated and destroyed
 * inside a running Engine. The first component of a type becomes the instance during Awake; a
 * later one is flagged as a duplicate and its object is destroyed, which takes effect when
 * Engine::Step ends the frame. Each test builds its own Engine, but the instance is reached
 * through a static call per type.
 */
#include <gtest/gtest.h>

#include "core/MySingleton.h"
#include "engine/Engine.h"

namespace {

using eng::Engine;
using eng::GameObject;

class Manager : public MySingleton<Manager> {
 public:
  bool ranOwnCreationStep = false;
  bool duplicate = false;

 protected:
  void Awake() override {
    // IsDuplicate is read once the base step has run. The base call returns normally for a
    // duplicate too, so derived code after it has to expect that case.
    MySingleton::Awake();
    duplicate = IsDuplicate();
    ranOwnCreationStep = true;
  }
};

// A second singleton type keeps its own instance.
class Controller : public MySingleton<Controller> {};

TEST(MySingleton, FirstWinsAndADuplicateGoesWithItsObjectAtTheEndOfTheFrame) {
  Engine engine;
  Manager* first = engine.CreateObject("first")->AddComponent<Manager>();
  Controller* controller = engine.CreateObject("controller")->AddComponent<Controller>();
  GameObject* dupObject = engine.CreateObject("dup");
  engine.CreateObject("dup_child", dupObject);
  Manager* dup = dupObject->AddComponent<Manager>();

  EXPECT_EQ(Manager::GetInstance(), first);
  EXPECT_EQ(Controller::GetInstance(), controller);
  EXPECT_FALSE(first->duplicate);
  EXPECT_TRUE(dup->duplicate);
  EXPECT_TRUE(dup->ranOwnCreationStep) << "the derived creation step still runs";
  // The object is marked at once, yet Find still returns it until Step.
  EXPECT_TRUE(dupObject->isDestroyed());
  EXPECT_NE(engine.Find("dup"), nullptr) << "removed only at the end of the frame";

  engine.Step();
  EXPECT_EQ(engine.Find("dup"), nullptr);
  EXPECT_NE(engine.Find("first"), nullptr);
  EXPECT_EQ(Manager::GetInstance(), first);
}

TEST(MySingleton, ADestroyedInstanceCountsAsAbsent) {
  Engine engine;
  GameObject* firstObject = engine.CreateObject("first");
  firstObject->AddComponent<Manager>();
  engine.Destroy(firstObject);
  engine.Step();
  // The lookup gives null here, not a pointer to the removed component, which leaves the place
  // free for the next one.
  EXPECT_EQ(Manager::GetInstance(), nullptr);

  Manager* next = engine.CreateObject("next")->AddComponent<Manager>();
  EXPECT_FALSE(next->duplicate);
  EXPECT_EQ(Manager::GetInstance(), next);

  // A scene switch removes the scene's objects at once; the reloaded scene registers anew.
  engine.DestroySceneObjects();
  Manager* reloaded = engine.CreateObject("reloaded")->AddComponent<Manager>();
  EXPECT_EQ(Manager::GetInstance(), reloaded);
}

}  // namespace

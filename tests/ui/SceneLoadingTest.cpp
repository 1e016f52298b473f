/*
 * Steps the engine loop through scene changes and checks the order of what appears: the loading
 * pop-up covers the screen, the new scene is built behind it, other pop-ups close, and the cover
 * fades away. The tests read two logs kept by the fixture, built_ for scene builds and log_ for
 * events. Since the fixture empties built_ after MainMenu, index 0 is the first scene a test
 * opens.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIImage.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/Loading.h"

namespace {

using namespace uitest;

bool LoadingShown(const TheUIManager* ui) {
  const Popup* p = ui->GetPopup(POP_UP::loading);
  return p->gameObject().activeInHierarchy();
}

TEST_F(UiTest, SceneChangeRunsBehindTheFadeAndKeepsOnlyRateUsOpen) {
  ui_->Show(POP_UP::rate_us);
  ui_->Show(POP_UP::shop);
  // The two shows above come before the change under test; clearing here leaves only what the
  // scene change posts.
  log_.events.clear();
  ui_->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);
  EXPECT_TRUE(ui_->SCENE_MANAGER.isLoadingScene);
  EXPECT_TRUE(LoadingShown(ui_));
  ASSERT_TRUE(Loading::Instance);

  ASSERT_TRUE(FramesUntil([&] { return !built_.empty(); }));
  EXPECT_EQ(built_[0].scene, "LevelSelection");
  EXPECT_EQ(engine_->scenes().activeScene(), "LevelSelection");
  EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene, SCENE::LevelSelection);
  EXPECT_FALSE(ui_->SCENE_MANAGER.isLoadingScene);
  EXPECT_TRUE(Active(POP_UP::shop)) << "pop-ups close once the load is done, not before";

  Frames();
  EXPECT_FALSE(Active(POP_UP::shop));
  EXPECT_TRUE(Active(POP_UP::rate_us));
  EXPECT_EQ(Showing(), Strings{"rate_us"});
  // The plus signs mean IS_SHOWING was still true when both listeners ran, with rate_us left open.
  EXPECT_EQ(log_.events, (Strings{"hide+", "start+"}));
  EXPECT_EQ(engine_->Find("TheUIManager/Popups/shop"), &ui_->GetPopup(POP_UP::shop)->gameObject())
      << "the global canvas outlives the scene";

  ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(ui_); }));
  EXPECT_EQ(log_.events, (Strings{"hide+", "start+"})) << "loading posts nothing";
}

TEST_F(UiTest, NewSceneNeverActivatesBeforeTheMinimumLoadingTime) {
  // These scenes have no load steps: the background load sits at 0.9 after one frame.
  const int64_t opened = eng::Time::frameCount();
  ui_->SCENE_MANAGER.OpenScene(SCENE::Units);
  ASSERT_TRUE(FramesUntil([&] { return !built_.empty(); }));
  const int64_t frames = built_[0].frame - opened;
  const int minimum = int(TheUIManager::kMinimumLoadingTime / eng::Time::fixedDeltaTime());
  EXPECT_GE(frames, minimum);
  EXPECT_LE(frames, minimum + 2) << "and activates as soon as it may";
}

TEST_F(UiTest, OpenSceneDuringALoadIsIgnoredAndTheTimeScaleIsReset) {
  eng::Time::timeScale(0);
  ui_->SCENE_MANAGER.OpenScene(SCENE::Gameplay);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  Frames(10);
  ui_->SCENE_MANAGER.OpenScene(SCENE::Units);
  ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(ui_); }));
  // The wait above lasts until the cover is gone, so a count of one shows the second request was
  // dropped, not queued.
  ASSERT_EQ(built_.size(), 1u);
  EXPECT_EQ(built_[0].scene, "Gameplay");
  EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene, SCENE::Gameplay);
}

TEST_F(UiTest, ASceneOpenedDuringTheFadeOutLoadsAndLeavesNoBlackScreen) {
  ui_->SCENE_MANAGER.OpenScene(SCENE::Gameplay);
  ASSERT_TRUE(FramesUntil([&] { return !built_.empty(); }));
  Frames(5);  // fading out
  // isLoadingScene is already false once the scene is built, though the cover still shows, so this
  // request is accepted where one made mid-load is ignored.
  ui_->SCENE_MANAGER.OpenScene(SCENE::Mission);
  ASSERT_TRUE(FramesUntil([&] { return built_.size() == 2; }));
  EXPECT_EQ(built_[1].scene, "Mission");
  ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(ui_); }));
  EXPECT_FALSE(ui_->SCENE_MANAGER.isLoadingScene);
  ui_->SCENE_MANAGER.OpenScene(SCENE::MainMenu);  // and the next change still works
  ASSERT_TRUE(FramesUntil([&] { return built_.size() == 3 && !LoadingShown(ui_); }));
}

TEST_F(UiTest, LoadingFadesAtItsThreeSpeeds) {
  ui_->Show(POP_UP::loading);
  Loading* fade = Loading::Instance.get();
  ASSERT_NE(fade, nullptr);
  struct Case {
    bool fadeIn;
    Loading::SPEED speed;
    float step;
  } cases[] = {{true, Loading::SPEED::fast, 0.03f},
               {false, Loading::SPEED::normal, 0.02f},
               {true, Loading::SPEED::slow, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.speed)));
    fade->Show(c.fadeIn, c.speed);
    EXPECT_EQ(fade->imaLoading->color.a, c.fadeIn ? 0.001f : 1.f) << "applied at once";
    int frames = 0;
    // The cap ends the loop if isLoading never clears; the frame count below then fails.
    while (fade->isLoading && frames < 1000) {
      Frames();
      ++frames;
    }
    // At 0.03 a frame a full fade takes 33.3 frames, so 32 to 34 pass; 0.02 allows 49 to 51, and
    // 0.01 allows 99 to 101.
    EXPECT_NEAR(frames, 1 / c.step, 1.5);
    EXPECT_EQ(fade->imaLoading->color.a, c.fadeIn ? 1.f : 0.f);
    Frames(3);
    EXPECT_EQ(fade->imaLoading->color.a, c.fadeIn ? 1.f : 0.f) << "the shown alpha saturates";
  }
}

}  // namespace

/*
 * Drives the pop-up manager through direct calls, the back key, and moves to the background and
 * back, then checks three things that must agree: which pop-ups are active, the ordered list of
 * those showing, and the events posted. In the event log the sign tells whether any listed pop-up
 * remains, so hiding the last one gives "hide-". Showing without a delay acts at once, while a
 * single hide lands on a later frame, which is why tests step frames after hiding.
 */
#include <gtest/gtest.h>

#include "engine/Automation.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/support/UiFixture.h"

namespace {

using namespace uitest;

// Loading is switched on and off without being tracked. If it entered the list, the back key could
// close it and the game would count as having a pop-up open.
TEST_F(UiTest, ShowingLoadingTouchesNeitherTheListNorTheFlagNorTheEvents) {
  ui_->Show(POP_UP::loading);
  EXPECT_TRUE(Active(POP_UP::loading));
  EXPECT_TRUE(ui_->LIST_SHOWING_POPUP.empty());
  EXPECT_FALSE(ui_->IS_SHOWING);
  EXPECT_FALSE(ui_->IsShowing());
  ui_->Hide(POP_UP::loading, 0);
  Frames();
  EXPECT_FALSE(Active(POP_UP::loading));
  EXPECT_EQ(log_.events, Strings{});
}

TEST_F(UiTest, ShowingTwiceKeepsOneEntryAndTheBackKeyHidesTheLastOneNextFrame) {
  ui_->Show(POP_UP::shop);
  ui_->Show(POP_UP::setting);
  // The list keeps the order of first showing, so shop stays ahead of setting although it is now
  // drawn on top. The back key follows the list and therefore closes setting first.
  ui_->Show(POP_UP::shop);
  EXPECT_EQ(Showing(), (Strings{"shop", "setting"}));
  // The repeated show still brings shop to the top and posts again.
  eng::GameObject& shop = ui_->GetPopup(POP_UP::shop)->gameObject();
  // The last sibling is drawn over the others.
  EXPECT_EQ(size_t(shop.siblingIndex()), shop.parent()->childCount() - 1);
  EXPECT_EQ(log_.events, (Strings{"show+", "show+", "show+"}));

  Back();
  EXPECT_TRUE(Active(POP_UP::setting)) << "a hide lands no earlier than the next frame";
  Frames();
  EXPECT_FALSE(Active(POP_UP::setting));
  EXPECT_TRUE(Active(POP_UP::shop));
  EXPECT_EQ(Showing(), Strings{"shop"});
  Back();
  Frames();
  EXPECT_FALSE(Active(POP_UP::shop));
  // The first hide leaves shop in the list and posts "hide+"; the second empties it and posts
  // "hide-".
  EXPECT_EQ(log_.events, (Strings{"show+", "show+", "show+", "hide+", "hide-"}));
}

TEST_F(UiTest, BackKeyWithNoPopupPausesOnlyTheBattle) {
  Back();
  Frames();
  EXPECT_FALSE(ui_->IsShowing()) << "main menu: nothing happens";
  EXPECT_EQ(log_.events, Strings{});

  // The scene is set directly, without loading a battle, as the back key looks at this value to
  // decide whether to pause.
  ui_->SCENE_MANAGER.eCurrentScene = SCENE::Gameplay;
  Back();
  // No frame is stepped here: the pause pop-up opens within the key press, unlike the hide that
  // follows.
  EXPECT_TRUE(Active(POP_UP::pause));
  EXPECT_EQ(Showing(), Strings{"pause"});
  Back();
  Frames();
  EXPECT_FALSE(Active(POP_UP::pause));
  EXPECT_EQ(log_.events, (Strings{"show+", "hide-"}));
}

TEST_F(UiTest, BackKeyWithAPopupShownOutsideTheListDoesNothing) {
  // Activating the object directly bypasses Show, so the pop-up is visible but not in the list.
  // The back key then has nothing to close, and still must not open pause behind it.
  ui_->GetPopup(POP_UP::note)->Active(true);
  ui_->SCENE_MANAGER.eCurrentScene = SCENE::Gameplay;
  Back();
  Frames();
  EXPECT_TRUE(Active(POP_UP::note));
  EXPECT_FALSE(Active(POP_UP::pause));
}

TEST_F(UiTest, GoingToTheBackgroundShowsPauseOnlyInARunningBattle) {
  // A battle counts as running until victory or game over is showing; an open shop does not end
  // it. In every other row the settings pop-up appears in place of pause.
  struct Case {
    SCENE scene;
    std::optional<POP_UP> showing;
    POP_UP expected;
  } cases[] = {
      {SCENE::Gameplay, std::nullopt, POP_UP::pause},
      {SCENE::Gameplay, POP_UP::shop, POP_UP::pause},
      {SCENE::Gameplay, POP_UP::victory, POP_UP::setting},
      {SCENE::Gameplay, POP_UP::gameover, POP_UP::setting},
      {SCENE::MainMenu, std::nullopt, POP_UP::setting},
      {SCENE::LevelSelection, std::nullopt, POP_UP::setting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.scene)) + " " +
                 std::string(c.showing ? eng::EnumName(*c.showing) : "none"));
    // Clears what the previous row left open, so that each row starts with nothing but its own
    // pop-up.
    ui_->HideAll();
    ui_->SCENE_MANAGER.eCurrentScene = c.scene;
    if (c.showing) ui_->Show(*c.showing);
    eng::Input::InjectBackground();
    Frames();
    EXPECT_TRUE(Active(c.expected));
    // Exactly one of pause and setting may appear, so the other one is checked as well.
    EXPECT_FALSE(Active(c.expected == POP_UP::pause ? POP_UP::setting : POP_UP::pause));
    eng::Input::InjectForeground();
    Frames();
  }
  ui_->HideAll();
  eng::Input::InjectForeground();
  Frames();
  EXPECT_FALSE(ui_->IsShowing()) << "coming back shows nothing";
}

TEST_F(UiTest, HideAllKeepsRateUsAndLoadingAndPostsOnce) {
  ui_->Show(POP_UP::rate_us);
  ui_->Show(POP_UP::shop);
  ui_->Show(POP_UP::note);
  ui_->Show(POP_UP::loading);
  log_.events.clear();
  // HideAll takes effect at once, so the checks follow without a frame in between.
  ui_->HideAll();
  EXPECT_TRUE(Active(POP_UP::rate_us));
  EXPECT_TRUE(Active(POP_UP::loading));
  EXPECT_FALSE(Active(POP_UP::shop));
  EXPECT_FALSE(Active(POP_UP::note));
  EXPECT_EQ(Showing(), Strings{"rate_us"});
  // Two pop-ups were hidden but one event is posted, and its sign is plus because rate_us is still
  // listed.
  EXPECT_EQ(log_.events, Strings{"hide+"});
  ui_->Hide(POP_UP::rate_us, 0);
  Frames();
  log_.events.clear();
  ui_->HideAll();
  // Loading is still active here, but it is not in the list, so the sign is minus.
  EXPECT_EQ(log_.events, Strings{"hide-"}) << "posted even when nothing was hidden";
}

TEST_F(UiTest, DelayedShowAndHideRunInRealTimeWhileTheGameIsPaused) {
  // With the time scale at zero, a delay counted in game time would never run out.
  eng::Time::timeScale(0);
  ui_->Show(POP_UP::pause, 0.25f);
  // The frame counts fit steps of 1/60 s: 0.25 s is 15 frames, so 14 is just short and 16 is past
  // it. The 0.5 s hide is 30 frames, checked at 29 and 31.
  Frames(14);
  EXPECT_FALSE(Active(POP_UP::pause));
  Frames(2);
  EXPECT_TRUE(Active(POP_UP::pause));

  ui_->Hide(POP_UP::pause, 0.5f);
  Frames(29);
  EXPECT_TRUE(Active(POP_UP::pause));
  Frames(2);
  EXPECT_FALSE(Active(POP_UP::pause));
  EXPECT_EQ(log_.events, (Strings{"show+", "hide-"}));
}

TEST_F(UiTest, StateListsTheShownPopupsInOrder) {
  ui_->Show(POP_UP::shop);
  ui_->Show(POP_UP::note);
  ui_->Show(POP_UP::loading);
  const nlohmann::json state = eng::Automation::State()["ui"];
  EXPECT_EQ(state["scene"], "MainMenu");
  // Loading is active as well but missing from the report, which follows the list and not the
  // active objects.
  EXPECT_EQ(state["popups"], nlohmann::json::array({"shop", "note"}));
  EXPECT_EQ(state["loadingScene"], false);
}

// Every pop-up is built once at start-up, inactive, and shows and hides; the framed
// ones close through their own back button, with the back sound.
TEST_F(UiTest, EveryPopupShowsAndTheFramedOnesCloseByTheirBackButton) {
  int sounds = 0;
  Popup::PlayBackSound = [&sounds] { ++sounds; };
  // One entry per enum value. The loop below turns plain indexes into kinds, so it relies on the
  // values running from 0 without gaps.
  ASSERT_EQ(ui_->LIST_POP_UP.size(), size_t(eng::EnumCount<POP_UP>()));
  int framed = 0;
  for (int i = 0; i < eng::EnumCount<POP_UP>(); ++i) {
    const auto kind = POP_UP(i);
    const std::string name(eng::EnumName(kind));
    SCOPED_TRACE(name);
    Popup* popup = ui_->GetPopup(kind);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().Path(), "TheUIManager/Popups/" + name);
    EXPECT_FALSE(Active(kind));
    ui_->Show(kind);
    Frames();  // first frame: the back button gets its handler
    ASSERT_TRUE(Active(kind));
    if (popup->buBack) {
      ++framed;
      const int before = sounds;
      // The click goes through the event system by object path, so renaming the panel or the
      // button breaks this even if closing still works.
      EXPECT_TRUE(eng::EventSystem::ClickByPath("TheUIManager/Popups/" + name + "/Panel/buBack"));
      EXPECT_EQ(sounds, before + 1);
      Frames();
      EXPECT_FALSE(Active(kind));
    } else {
      ui_->Hide(kind, 0);
      Frames();
      EXPECT_FALSE(Active(kind));
    }
  }
  EXPECT_EQ(framed, eng::EnumCount<POP_UP>() - 2) << "all but loading and saving";
  EXPECT_TRUE(ui_->LIST_SHOWING_POPUP.empty());
  // The static hook refers to the local counter and must not outlive it.
  Popup::PlayBackSound = nullptr;
}

TEST_F(UiTest, BackdropOfAShownPopupTakesTheClicksMeantForTheScene) {
  EXPECT_FALSE(eng::EventSystem::PointerOverUI());
  // The first move shows that this point is free of UI. The pointer then stays put, so the change
  // after Show comes from the pop-up alone.
  eng::Input::InjectPointerMove({200, 200});
  Frames();
  EXPECT_FALSE(eng::EventSystem::PointerOverUI());
  ui_->Show(POP_UP::shop);
  Frames();
  EXPECT_TRUE(eng::EventSystem::PointerOverUI());
}

// A pop-up kind the game has no entry for is skipped by Show and Hide, with no event.
class UiTestMissingEntry : public UiTest {
 protected:
  // The builder must be in place before the base SetUp, because the pop-ups are built once at
  // start-up. Returning null leaves hint without an entry.
  void SetUp() override {
    TheUIManager::SetPopupBuilder(POP_UP::hint, [](eng::GameObject&) { return nullptr; });
    UiTest::SetUp();
  }
  // Builders are static, so hint is given back its normal one for the tests that follow.
  void TearDown() override {
    UiTest::TearDown();
    TheUIManager::SetPopupBuilder(POP_UP::hint, nullptr);
  }
};

TEST_F(UiTestMissingEntry, ShowAndHideDoNothing) {
  EXPECT_EQ(ui_->GetPopup(POP_UP::hint), nullptr);
  ui_->Show(POP_UP::hint);
  ui_->Hide(POP_UP::hint, 0);
  // Two frames give a wrongly queued hide time to land before the list and the events are checked.
  Frames(2);
  EXPECT_TRUE(ui_->LIST_SHOWING_POPUP.empty());
  EXPECT_EQ(log_.events, Strings{});
  ui_->Show(POP_UP::shop);  // the others still work
  EXPECT_TRUE(Active(POP_UP::shop));
}

}  // namespace

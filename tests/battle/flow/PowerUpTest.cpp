/*
 * Tests the bag of power-ups in a running battle: opening it, reloading, instant use, and the
 * kinds that wait for a tap on the map. The tests click the bag and the power-up buttons by path,
 * then compare the manager's state with the owned and used counts in the player's profile. Since a
 * battle starts with the buttons reloading, most tests go through OpenReady, which opens the bag
 * and ends the reload of one kind. The bag button toggles, so OpenReady needs the bag closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/flow/PowerUpManager.h"
#include "battle/towers/BigBomb.h"
#include "battle/towers/TimeLife.h"
#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

using POWER_UP = TheEnumManager::POWER_UP;
using PowerUpManager = MainCode_Gameplay::PowerUpManager;

const std::string kRoot = "Canvas/SafeArea/PowerUps/";

// The object names end in the enumerator's name, so freeze gives
// Canvas/SafeArea/PowerUps/Group/buPower_freeze.
std::string ButtonPath(POWER_UP p) {
  return kRoot + "Group/buPower_" + std::string(eng::EnumName(p));
}

// The battle with a profile that owns two of every power-up (past the first level, so no
// tutorial pauses it).
class PowerUps : public BattleTest {
 protected:
  void AddManagers() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("redoubt-powerups-" + std::to_string(::getpid()));
    // The folder is named after the process alone, so tests of one process share it and each must
    // start by emptying it. This comes before the data manager is created, which must not find an
    // older profile.
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Preferences::DeleteAll();  // a first run: a fresh profile
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    dm_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    dm_->PLAYER_DATA.iCurrentLevel = 1;
    dm_->OBJ_CURRENT_LEVEL_PREFAB = {"Levels/Level_1"};
    for (POWER_UP p :
         {POWER_UP::freeze, POWER_UP::big_bomb, POWER_UP::hell_fire, POWER_UP::more_heart})
      Owned(p) = 2;
  }
  void TearDown() override {
    eng::Input::Reset();
    // The battle goes first, so anything it might still save on its way out is wiped by the lines
    // below.
    BattleTest::TearDown();
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }

  // Hands out a reference into the profile, so a test can set the count directly. The buttons are
  // not told about such a change.
  int& Owned(POWER_UP p) { return dm_->PLAYER_DATA.thisPowerupData.Get(p).iValue; }
  int Used(POWER_UP p) { return dm_->PLAYER_DATA.thisPowerupData.Get(p).iUsedValue; }
  PowerUpManager& bag() { return *game_->thisPowerUpManager; }
  PowerUpManager::PowerUpButton& Button(POWER_UP p) { return *bag().Get(p); }
  // Runs a frame even when the click found nothing, so the caller sees the state after the battle
  // has moved on.
  bool Click(const std::string& path) {
    const bool clicked = eng::EventSystem::ClickByPath(path);
    Frames();
    return clicked;
  }
  // Past the first frame, with the bag open and this power-up reloaded.
  void OpenReady(POWER_UP p) {
    Frames();
    ASSERT_TRUE(Click(kRoot + "buBag"));
    ASSERT_TRUE(bag().POWER_UP_UI());
    // Ends the reload by hand, because waiting for it would take the full reload time in frames.
    Button(p).fCountTimeReload = 0;
  }
  const std::string& BagSprite() { return bag().imaBagIcon->sprite.path; }
  const std::string& Icon(POWER_UP p) { return Button(p).DATA->sprIcon.path; }

  std::filesystem::path dir_;
  TheDataManager* dm_ = nullptr;
};

TEST_F(PowerUps, EveryButtonStartsTheBattleReloadingAndCannotBeUsedUntilItEnds) {
  Frames();
  ASSERT_TRUE(Click(kRoot + "buBag"));
  auto& freeze = Button(POWER_UP::freeze);
  const float reload = freeze.DATA->fTIME_RELOAD();
  ASSERT_GT(reload, 1);
  for (auto& b : bag().LIST_POWER_UP) {
    EXPECT_FALSE(b.isUnlocked()) << eng::EnumName(b.ePowerUp);
    // Some frames have passed since the start, so the shade is slightly below full. With a reload
    // of more than a second it is still above 0.9.
    EXPECT_GT(b.imaBlack->fillAmount, 0.9f) << eng::EnumName(b.ePowerUp);
  }
  ASSERT_TRUE(Click(ButtonPath(POWER_UP::freeze)));  // a click, and nothing else
  EXPECT_FALSE(bag().isWaitingForPlayerInput);
  EXPECT_TRUE(bag().POWER_UP_UI());

  // The shade shrinks with the game time left and is gone when the reload is over.
  game_->thisGameStatus.eSPEED(SPEED::faster);
  ASSERT_TRUE(FramesUntil([&] { return freeze.fCountTimeReload < reload / 2; }));
  // The shade is the time left divided by the whole reload, so half the time gives 0.5. The
  // tolerance covers the last frame stepping a little past the half.
  EXPECT_NEAR(freeze.imaBlack->fillAmount, 0.5f, 0.05f);
  ASSERT_TRUE(FramesUntil([&] { return freeze.isUnlocked(); }));
  EXPECT_EQ(freeze.imaBlack->fillAmount, 0);
  ASSERT_TRUE(Click(ButtonPath(POWER_UP::freeze)));
  EXPECT_TRUE(bag().isWaitingForPlayerInput);
}

TEST_F(PowerUps, ReloadingStandsStillWhileTheBattleIsPaused) {
  Frames();
  auto& bomb = Button(POWER_UP::big_bomb);
  ui_->Show(POP_UP::pause);
  // Read after the pop-up is shown, so the 120 frames that follow must not take anything off; the
  // comparison is exact.
  const float left = bomb.fCountTimeReload;
  Frames(120);
  EXPECT_EQ(bomb.fCountTimeReload, left);
}

TEST_F(PowerUps, ANoneOwnedButtonShowsPlusIsGreyAndDoesNothing) {
  // Set before OpenReady runs the first frame. The reload is ended as well, which leaves the empty
  // stock as the only reason to refuse the click.
  Owned(POWER_UP::big_bomb) = 0;
  OpenReady(POWER_UP::big_bomb);
  auto& bomb = Button(POWER_UP::big_bomb);
  EXPECT_EQ(bomb.txtValue->text, "+");
  const eng::Color grey = bomb.buPower->gameObject().GetComponent<eng::UIImage>()->color;
  EXPECT_LT(grey.r, 0.6f);
  EXPECT_EQ(Button(POWER_UP::freeze).txtValue->text, "2");
  EXPECT_EQ(Button(POWER_UP::freeze).buPower->gameObject().GetComponent<eng::UIImage>()->color,
            eng::Color::White());

  ASSERT_TRUE(Click(ButtonPath(POWER_UP::big_bomb)));
  EXPECT_FALSE(bag().isWaitingForPlayerInput);
  EXPECT_TRUE(bag().POWER_UP_UI());
  EXPECT_EQ(Owned(POWER_UP::big_bomb), 0);
}

TEST_F(PowerUps, AnInstantPowerUpSpendsOneRestartsItsReloadAndLeavesTheGroupOpen) {
  for (POWER_UP p : {POWER_UP::hell_fire, POWER_UP::more_heart}) {
    SCOPED_TRACE(std::string(eng::EnumName(p)));
    OpenReady(p);
    ASSERT_TRUE(Click(ButtonPath(p)));
    auto& b = Button(p);
    EXPECT_EQ(Owned(p), 1);
    EXPECT_EQ(Used(p), 1);
    EXPECT_EQ(b.txtValue->text, "1");
    EXPECT_FALSE(b.isUnlocked());
    // The reload starts again from its full length; the 0.1 s of leeway is for the frame that
    // Click runs.
    EXPECT_GT(b.fCountTimeReload, b.DATA->fTIME_RELOAD() - 0.1f);
    EXPECT_TRUE(bag().POWER_UP_UI());
    EXPECT_FALSE(bag().isWaitingForPlayerInput);
    EXPECT_FALSE(bag().objTextHint->activeSelf());
    EXPECT_FALSE(bag().objBagCloseIcon->activeSelf());
    EXPECT_EQ(BagSprite(), bag().sprBag.path);
    ASSERT_TRUE(Click(kRoot + "buBag"));  // closed again for the next kind
  }
}

TEST_F(PowerUps, AChosenFreezeWaitsAndTheBagCancelsItKeepingItsIcon) {
  OpenReady(POWER_UP::freeze);
  ASSERT_TRUE(Click(ButtonPath(POWER_UP::freeze)));
  EXPECT_TRUE(bag().isWaitingForPlayerInput);
  EXPECT_EQ(bag().CURRENT, POWER_UP::freeze);
  EXPECT_FALSE(bag().POWER_UP_UI());
  EXPECT_TRUE(bag().objBagCloseIcon->activeSelf());
  EXPECT_TRUE(bag().objTextHint->activeSelf());
  // While a power-up waits for its target, the bag button wears that power-up's icon and serves as
  // the cancel button.
  EXPECT_EQ(BagSprite(), Icon(POWER_UP::freeze));

  ASSERT_TRUE(Click(kRoot + "buBag"));
  EXPECT_FALSE(bag().isWaitingForPlayerInput);
  EXPECT_TRUE(bag().POWER_UP_UI());
  EXPECT_FALSE(bag().objBagCloseIcon->activeSelf());
  EXPECT_FALSE(bag().objTextHint->activeSelf());
  // Choosing costs nothing: the count drops only when the power-up is used on the map.
  EXPECT_EQ(Owned(POWER_UP::freeze), 2);
  EXPECT_EQ(Used(POWER_UP::freeze), 0);
  // Cancelling leaves the icon on the bag, whereas a completed use puts the bag's own picture
  // back, as the bomb test below checks.
  EXPECT_EQ(BagSprite(), Icon(POWER_UP::freeze));
}

TEST_F(PowerUps, AWaitingBombIsDroppedWhereTheMapIsTapped) {
  OpenReady(POWER_UP::big_bomb);
  ASSERT_TRUE(Click(ButtonPath(POWER_UP::big_bomb)));
  ASSERT_TRUE(bag().WAITTING_FOR_PLAYER_INPUT());
  // An open patch of grass, away from the roads and the sites.
  const eng::Vec2 grass{-7.6f, -2};
  // Taps are given in screen coordinates, so the world point goes through the camera first.
  eng::Input::InjectTap(eng::Camera::main()->WorldToScreen({grass.x, grass.y, 0}));
  for (int i = 0; i < 2; ++i) {
    eng::Input::NewFrame();  // the input phase the platform runs in the game
    Frames();
  }
  std::vector<BigBomb*> bombs;
  // The bomb may hang under any root object, so all of them are searched.
  for (size_t i = 0; i < engine_->rootCount(); ++i) {
    std::vector<BigBomb*> found;
    engine_->root(i)->GetComponentsInChildren(found);
    bombs.insert(bombs.end(), found.begin(), found.end());
  }
  // Exactly one: the second round of the loop above must not drop another bomb for the same tap.
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_NEAR(bombs[0]->transform().position().x, grass.x, 1e-3f);
  EXPECT_EQ(Owned(POWER_UP::big_bomb), 1);
  EXPECT_EQ(Used(POWER_UP::big_bomb), 1);
  EXPECT_FALSE(bag().WAITTING_FOR_PLAYER_INPUT());
  EXPECT_TRUE(bag().POWER_UP_UI());
  EXPECT_EQ(BagSprite(), bag().sprBag.path);
  EXPECT_FALSE(Button(POWER_UP::big_bomb).isUnlocked());
}

TEST_F(PowerUps, EachFreezeShowsAPooledPictureForTheWholeFreeze) {
  Frames();
  PowerUpManager::PowerUpButton& freeze = Button(POWER_UP::freeze);
  const float seconds = freeze.DATA->fEFFECT_TIME();
  ASSERT_GT(seconds, 1);
  // Every frost picture in the scene, shown or not.
  auto pictures = [&] {
    std::vector<TimeLife*> all;
    for (size_t i = 0; i < engine_->rootCount(); ++i) {
      std::vector<TimeLife*> found;
      engine_->root(i)->GetComponentsInChildren(found, true);
      for (TimeLife* t : found)
        if (t->gameObject().name.starts_with("Freeze")) all.push_back(t);
    }
    return all;
  };
  // Counted before the first use. If the number is the same after each use, the picture was taken
  // from the pool and given back.
  const size_t pooled = pictures().size();
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    // Called directly, past the button, the reload and the bag, so two uses can follow each other
    // at once.
    freeze.Active({-7.6f, -2});
    Frames();
    std::vector<eng::GameObject*> shown;
    for (TimeLife* t : pictures())
      if (t->gameObject().activeSelf()) shown.push_back(&t->gameObject());
    ASSERT_EQ(shown.size(), 1u);
    const eng::SpriteRenderer* ice = shown[0]->GetComponentInChildren<eng::SpriteRenderer>();
    ASSERT_TRUE(ice);
    // Stops half a second before the end: an effect of 5 s runs 270 frames here. The 32 frames
    // further down then carry it past the end, two of them to spare for rounding.
    Frames(int((seconds - 0.5f) * 60));
    EXPECT_TRUE(shown[0]->activeSelf());
    EXPECT_GT(ice->color.a, 0.5f) << "still drawn while the enemies stay frozen";
    Frames(int(0.5f * 60) + 2);
    EXPECT_FALSE(shown[0]->activeSelf());
    EXPECT_EQ(pictures().size(), pooled) << "no object left behind per use";
  }
}

TEST_F(PowerUps, CountsBoughtDuringTheBattleShowAtOnce) {
  OpenReady(POWER_UP::hell_fire);
  Owned(POWER_UP::hell_fire) = 7;
  Owned(POWER_UP::freeze) = 0;
  // The counts were changed behind the buttons' back. The event makes them read the profile again
  // within the call, as no frame passes before the texts are checked.
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  EXPECT_EQ(Button(POWER_UP::hell_fire).txtValue->text, "7");
  EXPECT_EQ(Button(POWER_UP::freeze).txtValue->text, "+");
  EXPECT_TRUE(Button(POWER_UP::hell_fire).isUnlocked());  // buying does not reload
}

}  // namespace
}  // namespace battletest

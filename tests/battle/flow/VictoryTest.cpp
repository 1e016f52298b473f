/*
 * Drives the victory pop-up through a real battle and checks what it pays, which stars it records,
 * when its parts appear and where its buttons lead. Begin() prepares the level, mode and hearts
 * and fetches the pop-up, so it has to run before ShowStopped() or Reveal(). The reward goes into
 * the profile as soon as the pop-up is shown, while the reveal runs afterwards in real time.
 * Balances are therefore read before showing, or after it when just the video's extra gift is to
 * be measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/flow/GameplayUI.h"
#include "data/TheUnitManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/AdCard.h"
#include "tests/battle/flow/PopupFixture.h"

namespace battletest {
namespace {

using STAR = TheEnumManager::STAR;

class VictoryPopup : public PopupTest {
 protected:
  // Level index and mode of the battle; every mode starts with 15 hearts.
  void Begin(int _level, STAR _mode, int _heartsLeft) {
    Profile().iCurrentLevel = _level;
    Profile().eStarMode = _mode;
    // The levels before this one are won already.
    for (int i = 0; i < _level; ++i) Profile().thisLevelStarManager.Set(STAR::white, i, 1);
    // The full heart count is written into the mode configs before the frames run, and the
    // player's remaining hearts after them, so nothing done during those 30 frames can overwrite
    // the number the test asked for.
    for (auto& m : level_->thisLevelConfig.LIST_MODE_CONFIG) m.iPlayerHeart = 15;
    Frames(30);  // the wallet exists and the ad networks have loaded
    level_->thisPlayer->iHeart = _heartsLeft;
    // Kept so that expected gifts come from the same config as the battle instead of being written
    // out as numbers.
    mode_config_ = level_->thisLevelConfig.CURRENT_MODE();
    ASSERT_TRUE(mode_config_);
    victory_ = Get<Victory>(POP_UP::victory);
    ASSERT_TRUE(victory_);
  }
  // Shows the pop-up with the game clock stopped, so only real time can move the reveal.
  void ShowStopped() {
    ui_->Show(POP_UP::victory);
    // The clock is stopped after Show, because showing the pop-up resets the time scale to 1 and
    // would undo an earlier stop.
    eng::Time::timeScale(0);
  }
  // Frame (after showing) at which each part first appeared.
  std::map<std::string, int> Reveal(int limit = 400) {
    // The lambdas look at the live objects on each call. The buttons count as shown when both are
    // visible.
    const std::vector<std::pair<std::string, std::function<bool()>>> parts = {
        {"group", [&] { return Shows(victory_->objGroupIcon.get()); }},
        {"star1", [&] { return Shows(victory_->ARRAY_STAR[0]); }},
        {"star2", [&] { return Shows(victory_->ARRAY_STAR[1]); }},
        {"star3", [&] { return Shows(victory_->ARRAY_STAR[2]); }},
        {"gem", [&] { return Shows(victory_->ARRAY_GIFT_TRACKS[0].get()); }},
        {"gold", [&] { return Shows(victory_->ARRAY_GIFT_TRACKS[1].get()); }},
        {"energy", [&] { return Shows(victory_->ARRAY_GIFT_TRACKS[2].get()); }},
        {"buttons", [&] { return Shows(victory_->buContinue) && Shows(victory_->buWatchAd); }},
    };
    std::map<std::string, int> at;
    // The check comes before the frame is run, so frame 0 is the state right after showing. A part
    // is entered at its first sighting and not updated later; one that stays hidden for the whole
    // run has no entry, which is how a test proves that a star was skipped.
    for (int f = 0; f <= limit; ++f) {
      for (const auto& [name, shown] : parts)
        if (!at.count(name) && shown()) at[name] = f;
      Frames();
    }
    return at;
  }
  static void ExpectAt(const std::map<std::string, int>& at, const std::string& part,
                       double seconds) {
    // A failed assertion leaves just this helper, which keeps at.at() below from throwing; the
    // calling test goes on with its other parts.
    ASSERT_TRUE(at.count(part)) << part << " never appeared";
    // Seconds become frames at 60 per second with one frame of slack: 1.65 s is frame 99, so 98 to
    // 100 pass.
    EXPECT_NEAR(at.at(part), seconds * 60, 1) << part;
  }

  Victory* victory_ = nullptr;
  const TheLevel::LevelConfig::ModeConfig* mode_config_ = nullptr;
};

TEST_F(VictoryPopup, FlawlessWinPaysFirstThenRevealsThreeStarsAndGiftsInRealTime) {
  Begin(3, STAR::blue, 15);
  // Read before the pop-up is shown, since showing it already pays.
  const int gem = Profile().iPlayerGem, gold = Profile().iPlayerGold,
            energy = Profile().iPlayerEnergy;
  ShowStopped();
  // Paid before anything is revealed; the labels start at 0.
  EXPECT_EQ(Profile().iPlayerGem, gem + mode_config_->iGIFT_GEM());
  EXPECT_EQ(Profile().iPlayerGold, gold + mode_config_->iGIFT_GOLD());
  EXPECT_EQ(Profile().iPlayerEnergy, energy + mode_config_->iGIFT_ENERGY());
  EXPECT_EQ(victory_->txtGiftGem->text, "0");
  EXPECT_EQ(victory_->iStar, 3);
  const auto* stars = Profile().thisLevelStarManager.Get(3);
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->iBlueStar, 3);

  const auto at = Reveal();
  // The stars come 0.25 s apart and the gifts 0.3 s apart. The first gift follows the last earned
  // star by 0.85 s (1.9 + 0.85 = 2.75), and the buttons follow the last gift by 1 s.
  ExpectAt(at, "group", 0.4);
  ExpectAt(at, "star1", 1.4);
  ExpectAt(at, "star2", 1.65);
  ExpectAt(at, "star3", 1.9);
  ExpectAt(at, "gem", 2.75);
  ExpectAt(at, "gold", 3.05);
  ExpectAt(at, "energy", 3.35);
  ExpectAt(at, "buttons", 4.35);
  EXPECT_EQ(victory_->txtGiftGold->text, "+" + std::to_string(mode_config_->iGIFT_GOLD()));
  EXPECT_EQ(victory_->txtWrench->text, "+" + std::to_string(mode_config_->iGIFT_ENERGY()));
  // Earned and placeholder stars wear the mode's medal.
  const eng::SpritePath* medal =
      TheUnitManager::GetInstance()->thisStartSpriteManager.GetMetal(STAR::blue);
  ASSERT_TRUE(medal);
  EXPECT_EQ(victory_->ARRAY_STAR[2]->sprite, *medal);
  EXPECT_EQ(victory_->ARRAY_BLACK_STAR[0]->sprite, *medal);
  EXPECT_FALSE(Shows(victory_->buShop));
}

TEST_F(VictoryPopup, SevenOfFifteenHeartsEarnsOneStarAndSkipsTheOtherSlotsWithoutWaiting) {
  Begin(2, STAR::white, 7);
  ShowStopped();
  // 7 of 15 hearts is just under half, which earns a single star.
  EXPECT_EQ(victory_->iStar, 1);
  const auto at = Reveal();
  ExpectAt(at, "star1", 1.4);
  EXPECT_FALSE(at.count("star2"));
  EXPECT_FALSE(at.count("star3"));
  // The two missing stars cost no time: the gem follows the first star by the usual 0.85 s (1.4 +
  // 0.85 = 2.25), and the buttons come 0.3 + 0.3 + 1 s after it, at 3.85.
  ExpectAt(at, "gem", 2.25);
  ExpectAt(at, "buttons", 3.85);
  ASSERT_TRUE(Profile().thisLevelStarManager.Get(2));
  EXPECT_EQ(Profile().thisLevelStarManager.Get(2)->iWhiteStar, 1);
}

TEST_F(VictoryPopup, TheBattleControllerShowsItTwoSecondsAfterTheWinWithoutPausing) {
  Begin(1, STAR::white, 15);
  // The faster speed is chosen first so that a time scale of 1 at the end shows a real reset and
  // not the value the battle started with.
  game_->thisGameStatus.eSPEED(SPEED::faster);
  game_->thisGameStatus.eGAME_STATUS(GAME_STATUS::victory);
  // 1.9 s and then 2.1 s bracket the two-second delay.
  RunReal(1.9);
  EXPECT_FALSE(Shown(POP_UP::victory));
  RunReal(0.2);
  EXPECT_TRUE(Shown(POP_UP::victory));
  EXPECT_EQ(eng::Time::timeScale(), 1);  // reset by the pop-up, not paused
}

// The HUD's last-wave marker stays up on the last wave; the frame must not cut it.
TEST_F(VictoryPopup, TheLastWaveMarkerStaysClearOfTheFrame) {
  Begin(1, STAR::white, 15);
  game_->thisGameplayUI->SetWaveText(15, 15);
  ShowStopped();
  RunReal(1);
  const eng::GameObject* marker = game_->thisGameplayUI->objLastWave.get();
  ASSERT_TRUE(marker && marker->activeInHierarchy());
  const eng::Rect a = marker->GetComponent<eng::RectTransform>()->screenRect();
  const eng::Rect b = engine_->Find("TheUIManager/Popups/victory/Panel")
                          ->GetComponent<eng::RectTransform>()
                          ->screenRect();
  // Two rectangles are apart when one ends before the other begins on either axis; edges that just
  // touch count as apart.
  const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
  EXPECT_TRUE(apart) << "marker " << a.y << ".." << a.y + a.h << ", frame from " << b.y;
}

// The rays' art reaches its square's edge and turns, so its circle must stay inside the
// content, under the title.
TEST_F(VictoryPopup, TheTurningRaysStayInsideTheContentUnderTheTitle) {
  Begin(1, STAR::white, 15);
  ShowStopped();
  RunReal(1);
  const eng::Rect content = engine_->Find("TheUIManager/Popups/victory/Panel/Content")
                                ->GetComponent<eng::RectTransform>()
                                ->screenRect();
  for (const eng::GameObject* ray : {victory_->tranRay1.get(), victory_->tranRay2.get()}) {
    ASSERT_TRUE(ray);
    const eng::Rect r = ray->GetComponent<eng::RectTransform>()->screenRect();
    // Half the longer side is the radius of the circle swept as the square turns, so the result
    // holds for whatever angle the rays have at this moment.
    const float radius = std::max(r.w, r.h) / 2;
    const eng::Vec2 c = r.center();
    // Half a unit of slack absorbs rounding. The top, left and right sides are tested; the bottom
    // is left free.
    EXPECT_GE(c.y - radius, content.y - 0.5f) << ray->name;
    EXPECT_GE(c.x - radius, content.x - 0.5f) << ray->name;
    EXPECT_LE(c.x + radius, content.x + content.w + 0.5f) << ray->name;
  }
}

TEST_F(VictoryPopup, TheDoubledGiftIsPaidOnceThroughTheVideoAndThenTheButtonOnlyClicks) {
  Begin(1, STAR::yellow, 15);
  RunReal(1.5);  // the video has loaded
  ui_->Show(POP_UP::victory);
  // 4.5 s is past the 4.35 s at which a three-star reveal brings up the buttons, so the video
  // button can be clicked.
  RunReal(4.5);
  ASSERT_TRUE(Shows(victory_->buWatchAd));
  ASSERT_TRUE(ads_->isReadyRewardedVideoAd());
  EXPECT_EQ(victory_->buWatchAd->gameObject().GetComponent<eng::UIImage>()->color, Victory::kReady);
  // Taken after the normal gift was paid, so the differences below measure the video's share
  // alone.
  const int gem = Profile().iPlayerGem, gold = Profile().iPlayerGold,
            energy = Profile().iPlayerEnergy;

  ASSERT_TRUE(Click(victory_->buWatchAd));
  ASSERT_TRUE(AdCard::Get().isShowing());
  RunReal(1.1);  // the video ends; the reward lands a second later
  // Halfway through the wait the balance is still the old one, which shows that the reward comes
  // from the finished video and not from the click.
  EXPECT_EQ(Profile().iPlayerGem, gem);
  RunReal(1.1);
  EXPECT_TRUE(victory_->isX2Gift);
  EXPECT_EQ(Profile().iPlayerGem, gem + mode_config_->iGIFT_GEM());
  EXPECT_EQ(Profile().iPlayerGold, gold + mode_config_->iGIFT_GOLD());
  EXPECT_EQ(Profile().iPlayerEnergy, energy + mode_config_->iGIFT_ENERGY());
  // The label shows the doubled total although the wallet rises by one gift here, because the
  // first gift was paid when the pop-up opened.
  EXPECT_EQ(victory_->txtGiftGem->text, "+" + std::to_string(2 * mode_config_->iGIFT_GEM()));
  EXPECT_EQ(victory_->buWatchAd->gameObject().GetComponent<eng::UIImage>()->color, Victory::kGrey);

  RunReal(0.6);  // the next video has loaded
  ASSERT_TRUE(ads_->isReadyRewardedVideoAd());
  ASSERT_TRUE(Click(victory_->buWatchAd));
  // A video is ready again, so it is the gift already taken that keeps the card from opening.
  EXPECT_FALSE(AdCard::Get().isShowing());
  victory_->Getx2Gift();  // a stray second reward pays nothing more
  RunReal(2.5);
  EXPECT_EQ(Profile().iPlayerGem, gem + mode_config_->iGIFT_GEM());
  EXPECT_EQ(victory_->buWatchAd->gameObject().GetComponent<eng::UIImage>()->color, Victory::kGrey);
}

TEST_F(VictoryPopup, RatingPopUpEndsTheRevealOnEveryFourthLevelButNeverTheFirst) {
  struct Case {
    int level;
    bool rating;
  };
  // Index 8 is a multiple of four and asks for a rating, 6 leaves a remainder of 2 and does not,
  // and 0 is a multiple too but is the excluded first level.
  for (const Case c : {Case{8, true}, Case{0, false}, Case{6, false}}) {
    SCOPED_TRACE(c.level);
    // The fixture was already set up once before the test body, so it is torn down before each
    // fresh battle; the battle of the last case is left for the framework's own tear-down.
    TearDown();
    SetUp();
    Begin(c.level, STAR::white, 15);
    ShowStopped();
    // 4.2 s and then 4.5 s bracket the 4.35 s at which the three-star reveal ends.
    RunReal(4.2);
    EXPECT_FALSE(Shown(POP_UP::rate_us));
    RunReal(0.3);
    EXPECT_EQ(Shown(POP_UP::rate_us), c.rating);
  }
}

TEST_F(VictoryPopup, ContinueLeavesForTheLevelScreenOrAfterTheLastLevelForCompletion) {
  for (const bool last : {false, true}) {
    SCOPED_TRACE(last);
    TearDown();
    SetUp();
    Begin(1, STAR::white, 15);
    // Changed on the running level before the pop-up is shown, so both destinations can be tried
    // on the same level index.
    level_->thisLevelConfig.isLastLevel = last;
    ShowStopped();
    RunReal(4.5);
    ASSERT_TRUE(Click(victory_->buContinue));
    EXPECT_TRUE(ui_->SCENE_MANAGER.isLoadingScene);
    // The click just starts the scene change, so the current scene is compared once loading is
    // over, with a limit of 300 frames in case it does not finish.
    ASSERT_TRUE(FramesUntil([&] { return !ui_->SCENE_MANAGER.isLoadingScene; }, 300));
    EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene,
              last ? TheUIManager::SCENE::Complete : TheUIManager::SCENE::LevelSelection);
  }
}

class DebugVictory : public VictoryPopup {
 protected:
  void SetUp() override {
    // The mode has to be in place before the base set-up runs, so it is assigned first.
    mode_ = TheDataManager::MODE::debug;
    VictoryPopup::SetUp();
  }
};

TEST_F(DebugVictory, RecordsNoStarsButStillPays) {
  Begin(4, STAR::white, 15);
  const int gem = Profile().iPlayerGem;
  ShowStopped();
  // Begin(4) records the levels 0 to 3 as won, so a missing entry for index 4 and a total of
  // exactly 4 together show that this win added nothing.
  EXPECT_EQ(Profile().thisLevelStarManager.Get(4), nullptr);
  EXPECT_EQ(Profile().thisLevelStarManager.iTotalCompletedLevel(), 4);
  EXPECT_EQ(Profile().iPlayerGem, gem + mode_config_->iGIFT_GEM());
}

}  // namespace
}  // namespace battletest

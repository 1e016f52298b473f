/*
 * Drives the build panel and the tower panel of a started battle with taps and clicks, then reads
 * back gold, sounds, colours, texts and the towers that result. The fixture tests open a panel by
 * tapping a site or a tower, click buttons by their path and inspect the panel objects directly.
 * The fixture hands out 5000 gold, and expected prices are worked out from the tower's data
 * record, so a change of balance does not break them. A sound check needs MarkSound before the
 * click, or the cursor would still name an earlier sound.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/shared/Hp.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/battle/flow/PanelFixture.h"

namespace battletest {
namespace {

// The tower panel's buttons that act on a built tower.
constexpr const char* kActions[] = {"buUpgrade",
                                    "buSell",
                                    "buFixHp",
                                    "buModeNearestTarget",
                                    "buModeWeakestTarget",
                                    "buModeStrongestTarget",
                                    "buModeNeadTheExit"};

using ATTACK_MODE = TheEnumManager::TOWER_ACTACK_MODE;
using UI = MainCode_Gameplay::TowerPropertyUI;

// Null gives false here and in Grey, so a missing image fails a check that expects either colour.
// The colours are compared exactly with the panel's own constants.
bool White(const eng::UIGraphic* _g) {
  return _g && _g->color == UI::kWhite;
}
bool Grey(const eng::UIGraphic* _g) {
  return _g && _g->color == UI::kGrey;
}
// Looks only on the button's own object. An empty reference becomes null, which White and Grey
// accept.
const eng::UIImage* Image(const eng::Ref<eng::UIButton>& _bu) {
  return _bu ? _bu->gameObject().GetComponent<eng::UIImage>() : nullptr;
}

// The first kind the level has not unlocked yet, and the first it has.
TOWER FirstKind(bool _locked, int _levelIndex) {
  // The unlock level is compared with a zero-based level index: a kind with unlock level 3 is
  // locked at index 2 (3 > 2) and open at index 3. The casts rely on the enumerators running from
  // 0 without gaps.
  for (int i = 0; i < int(std::size(eng::EnumNames<TOWER>::names)); ++i)
    if ((Data(TOWER(i)).iLEVEL_UNLOCK() > _levelIndex) == _locked) return TOWER(i);
  // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has to
  // be returned; the caller goes on with the kind numbered 0.
  ADD_FAILURE() << "no " << (_locked ? "locked" : "unlocked") << " kind";
  return TOWER{};
}

// The first kind whose record allows (or forbids) choosing the target mode.
TOWER KindChoosing(bool _allowed) {
  for (int i = 0; i < int(std::size(eng::EnumNames<TOWER>::names)); ++i)
    if (Data(TOWER(i)).ALLOW_CHOOSING_ATTACK_MODES() == _allowed) return TOWER(i);
  // The catalog must hold at least one kind of each sort, or the test that asks for the absent one
  // fails here.
  ADD_FAILURE() << "no kind with choosing " << _allowed;
  return TOWER{};
}

using BuildPanel = PanelTest;

// Gold is compared after the describing click, after the building click and once the tower stands,
// so a charge taken too early or a second one on completion would show.
TEST_F(BuildPanel, FirstTapDescribesTheKindSecondTapBuildsItAndChargesOnce) {
  const TOWER kind = FirstKind(false, level_->iCurrentLevel());
  const TowerData& data = Data(kind);
  TowerPos* site = sites_[1];
  TapWorld(site->POS());
  ASSERT_TRUE(buildPanel().BUYING_UI());
  const int gold = Gold();

  // Marked after the site was tapped, so that only the click on the kind can account for the
  // sound.
  MarkSound();
  ASSERT_TRUE(Click(BuildButton(kind)));
  EXPECT_EQ(LastSound(), int(SOUND::ui_click));
  EXPECT_EQ(Gold(), gold);
  EXPECT_TRUE(BuildSlot(kind).isSHOW_INFO());
  ASSERT_TRUE(towerPanel().ACTIVE_UI());
  EXPECT_TRUE(towerPanel().isINFO_ONLY());
  // The lock stands for a description without a tower; ShowsTheTowerAtItsLevel checks that it is
  // hidden for a built one.
  EXPECT_TRUE(towerPanel().objLock->activeSelf());
  EXPECT_EQ(towerPanel().txtLevel->text, "LEVEL 1");
  // The record counts levels from 0, so index 0 holds the figures for the text LEVEL 1.
  EXPECT_EQ(towerPanel().txtDamage->text, "Damage " + std::to_string(data.GetDamage(0)) + "hp/atk");
  EXPECT_EQ(towerPanel().txtInfo->text, data.strContent);
  const std::string hp = std::to_string(data.GetHp(0));
  EXPECT_EQ(towerPanel().txtCurrenHp->text, "HP " + hp + "/" + hp);
  // Nothing to act on yet: the actions are hidden, not just shaded.
  for (const char* action : kActions) {
    SCOPED_TRACE(action);
    EXPECT_FALSE(engine_->Find(Panel(std::string("TowerPanel/") + action))->activeInHierarchy());
    // A click by path fails on a hidden button, while a merely grey one still takes it, as the
    // upgrade and repair tests rely on.
    EXPECT_FALSE(Click(Panel(std::string("TowerPanel/") + action)));
  }

  ASSERT_TRUE(Click(BuildButton(kind)));
  EXPECT_EQ(Gold(), gold - data.iPRICE_TO_BUILD());
  EXPECT_FALSE(buildPanel().BUYING_UI());
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  EXPECT_FALSE(RingShown());
  // The click only starts the work: the site is marked as building at once, and the tower appears
  // some frames later.
  EXPECT_TRUE(site->isBuilding);
  ASSERT_TRUE(FramesUntil([&] { return site->TOWER() != nullptr; }, 60 * 30));
  EXPECT_EQ(site->TOWER()->eTOWER(), kind);
  EXPECT_EQ(Gold(), gold - data.iPRICE_TO_BUILD());
}

TEST_F(BuildPanel, TickingAnotherKindMovesTheTickAndReopeningClearsIt) {
  const TOWER a = FirstKind(false, level_->iCurrentLevel());
  TOWER b = a;
  // There is no break, so b ends as the last unlocked kind other than a. If there is none, b stays
  // equal to a and the next assertion stops the test.
  for (int i = 0; i < int(std::size(eng::EnumNames<TOWER>::names)); ++i)
    if (TOWER(i) != a && !BuildSlot(TOWER(i)).isLocked()) b = TOWER(i);
  ASSERT_NE(a, b) << "one unlocked kind only";
  TapWorld(sites_[1]->POS());
  ASSERT_TRUE(Click(BuildButton(a)));
  ASSERT_TRUE(Click(BuildButton(b)));
  // Only one kind is ticked at a time. Each kind has had a single click, so neither counts as the
  // second tap that builds.
  EXPECT_FALSE(BuildSlot(a).isSHOW_INFO());
  EXPECT_TRUE(BuildSlot(b).isSHOW_INFO());
  EXPECT_TRUE(sites_[1]->TOWER() == nullptr && !sites_[1]->isBuilding);

  // The open panels cover other sites; the grass closes them first.
  TapWorld(kGrass);
  EXPECT_FALSE(buildPanel().BUYING_UI());
  TapWorld(sites_[0]->POS());
  ASSERT_TRUE(buildPanel().BUYING_UI());
  // A tick that outlived the closing would turn the next click on b into a second tap, which would
  // build and charge without describing first.
  EXPECT_FALSE(BuildSlot(b).isSHOW_INFO());
  // One tap on the reopened panel only describes.
  const int gold = Gold();
  ASSERT_TRUE(Click(BuildButton(b)));
  EXPECT_EQ(Gold(), gold);
  EXPECT_FALSE(sites_[0]->isBuilding);
}

TEST_F(BuildPanel, LockedOrUnaffordableKindsDoNothingAndStaySilent) {
  const int index = level_->iCurrentLevel();
  const TOWER locked = FirstKind(true, index);
  const TOWER open = FirstKind(false, index);
  struct Case {
    const char* what;
    TOWER kind;
    int gold;
  } cases[] = {
      {"locked, gold enough", locked, 5000},
      {"unlocked, one coin short", open, Data(open).iPRICE_TO_BUILD() - 1},
  };
  TapWorld(sites_[1]->POS());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGold(c.gold);
    // No frame passes before the colours are read, so the panel is refreshed by hand after the
    // gold has changed.
    buildPanel().UpdateUI();
    MarkSound();
    // Two clicks, because the first could describe and the second could build; neither may happen.
    // Their results are ignored, since only the effects count here.
    Click(BuildButton(c.kind));
    Click(BuildButton(c.kind));
    EXPECT_EQ(LastSound(), kNoSound);
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_FALSE(BuildSlot(c.kind).isSHOW_INFO());
    EXPECT_FALSE(towerPanel().ACTIVE_UI());
    EXPECT_FALSE(sites_[1]->isBuilding);
    EXPECT_TRUE(Grey(BuildSlot(c.kind).imaBG()));
    EXPECT_TRUE(Grey(BuildSlot(c.kind).imaIcon.get()));
  }
  EXPECT_TRUE(BuildSlot(locked).objLevelUnlock->activeSelf());
  // The label counts levels from 1 and the record from 0: an unlock level of 3 reads UNLOCK AT
  // LEVEL 4.
  EXPECT_EQ(BuildSlot(locked).txtLevelUnlock->text,
            "UNLOCK AT LEVEL " + std::to_string(Data(locked).iLEVEL_UNLOCK() + 1));
  EXPECT_FALSE(BuildSlot(open).objLevelUnlock->activeSelf());
  EXPECT_TRUE(Grey(BuildSlot(locked).txtPrice.get()));
  EXPECT_FALSE(Grey(BuildSlot(open).txtPrice.get()));  // unaffordable keeps its colour

  SetGold(5000);
  buildPanel().UpdateUI();
  // Gold alone brings the open kind back to white, while the lock keeps the other grey however
  // much gold there is.
  EXPECT_TRUE(White(BuildSlot(open).imaBG()));
  EXPECT_TRUE(Grey(BuildSlot(locked).imaBG()));
}

using TowerPanel = PanelTest;

// Level 3 is index 2 in the record. A level above the first also shows that the panel follows the
// tower and not the figures of level 1.
TEST_F(TowerPanel, ShowsTheTowerAtItsLevel) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine, TOWER_LEVEL::level_3);
  ASSERT_TRUE(tower);
  const TowerData& d = *tower->DATA();
  const UI& ui = towerPanel();
  EXPECT_FALSE(ui.isINFO_ONLY());
  EXPECT_FALSE(ui.objLock->activeSelf());
  for (const char* action : kActions)
    EXPECT_TRUE(engine_->Find(Panel(std::string("TowerPanel/") + action))->activeInHierarchy())
        << action;
  EXPECT_EQ(ui.txtName->text, d.strName);
  EXPECT_EQ(ui.txtLevel->text, "LEVEL 3");
  EXPECT_EQ(ui.txtInfo->text, "");
  EXPECT_EQ(ui.txtBaseHp->text, "Base HP " + std::to_string(d.GetHp(2)));
  EXPECT_EQ(ui.txtRange->text, "Range " + UI::FloatText(d.GetRange(2)) + "m");
  // Upgrades are subtracted from the reload time and the repair price but added to the selling
  // price. A base of 100 with an upgrade share of 20 would sell for 120 and be repaired for 80.
  EXPECT_EQ(ui.txtReloadTime->text,
            "Attack Speed " +
                UI::FloatText(d.GetBaseActtackSpeed(2) - d.GetUpgradingAttackSpeed(2)) + "s");
  EXPECT_EQ(ui.txtUpgradePrice->text, std::to_string(d.GetPriceToUpgrade(2)));
  EXPECT_EQ(ui.txtSellPrice->text,
            std::to_string(d.GetBasePriceToSell(2) + d.GetUpgradingPriceToSell(2)));
  EXPECT_EQ(ui.txtFixPrice->text,
            std::to_string(d.GetBasePriceToFix(2) - d.GetUpgradingPriceToFix(2)));

  // The health is changed behind the panel's back, so a frame must pass before the bar and the
  // text are read. A quarter of the full health gives a fill of 0.25.
  tower->thisTowerHp.CURRENT_VALUE(tower->thisTowerHp.ORIGINAL_VALUE() / 4);
  Frames();
  EXPECT_FLOAT_EQ(ui.imaHP->fillAmount, 0.25f);
  EXPECT_EQ(ui.txtCurrenHp->text, "HP " + UI::FloatText(tower->thisTowerHp.fCurrentValue) + "/" +
                                      UI::FloatText(tower->thisTowerHp.fOrignalValue));
  EXPECT_TRUE(RingShown());
}

// FloatText is static, so this needs no battle scene and uses a plain TEST.
TEST(TowerPanelText, FloatsShowAtMostTwoDecimals) {
  EXPECT_EQ(UI::FloatText(3), "3");
  EXPECT_EQ(UI::FloatText(2.5f), "2.5");
  EXPECT_EQ(UI::FloatText(2.2f * 1.1f), "2.42");
  EXPECT_EQ(UI::FloatText(0.1f), "0.1");
  EXPECT_EQ(UI::FloatText(6.0233088f), "6.02");  // an upgraded range
  // Two decimals are reached by rounding, not by cutting off: 0.199999 becomes 0.20, and the
  // trailing zero is dropped. Cutting off would show 0.19.
  EXPECT_EQ(UI::FloatText(0.199999f), "0.2");
}

TEST_F(TowerPanel, UpgradePaysAndRaisesTheLevelOnlyWithGoldEnough) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine);
  ASSERT_TRUE(tower);
  const int price = tower->DATA()->GetPriceToUpgrade(0);
  // One coin short: the click still sounds, but neither the level nor the gold may move.
  SetGold(price - 1);
  MarkSound();
  ASSERT_TRUE(Click(Panel("TowerPanel/buUpgrade")));
  EXPECT_EQ(LastSound(), int(SOUND::ui_click));
  EXPECT_EQ(tower->eTOWER_LEVEL(), TOWER_LEVEL::level_1);
  EXPECT_EQ(Gold(), price - 1);
  Frames();
  EXPECT_TRUE(Grey(Image(towerPanel().buUpgrade)));

  // The exact price is enough, which leaves 0 gold; a strict comparison in the panel would fail
  // here.
  SetGold(price);
  Frames();
  EXPECT_TRUE(White(Image(towerPanel().buUpgrade)));
  ASSERT_TRUE(Click(Panel("TowerPanel/buUpgrade")));
  EXPECT_EQ(tower->eTOWER_LEVEL(), TOWER_LEVEL::level_2);
  EXPECT_EQ(Gold(), 0);
  // No frame has passed since the click, so the click itself must refresh the level and the next
  // price.
  EXPECT_EQ(towerPanel().txtLevel->text, "LEVEL 2");
  EXPECT_EQ(towerPanel().txtUpgradePrice->text,
            std::to_string(tower->DATA()->GetPriceToUpgrade(1)));
}

// At level 7 the click is refused without a sound, unlike the click with too little gold on a
// lower level. The colour looks at the gold alone, so the button is white here although it does
// nothing.
TEST_F(TowerPanel, UpgradeAtTheLastLevelIsSilentThoughItsColourFollowsTheGold) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine, TOWER_LEVEL::level_7);
  ASSERT_TRUE(tower);
  MarkSound();
  ASSERT_TRUE(Click(Panel("TowerPanel/buUpgrade")));
  EXPECT_EQ(LastSound(), kNoSound);
  EXPECT_EQ(Gold(), 5000);
  EXPECT_EQ(tower->eTOWER_LEVEL(), TOWER_LEVEL::level_7);
  Frames();
  EXPECT_TRUE(White(Image(towerPanel().buUpgrade)));
  SetGold(0);
  Frames();
  EXPECT_TRUE(Grey(Image(towerPanel().buUpgrade)));
}

TEST_F(TowerPanel, RepairOfAnUndamagedTowerIsSilentAndADamagedOneIsChargedAndRepaired) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine);
  ASSERT_TRUE(tower);
  Frames();
  // There is gold enough, so it is the full health that turns the button grey.
  EXPECT_TRUE(Grey(Image(towerPanel().buFixHp)));
  MarkSound();
  ASSERT_TRUE(Click(Panel("TowerPanel/buFixHp")));
  EXPECT_EQ(LastSound(), kNoSound);
  EXPECT_EQ(Gold(), 5000);

  Hp& hp = tower->thisTowerHp;
  hp.CURRENT_VALUE(hp.ORIGINAL_VALUE() / 2);
  Frames();
  EXPECT_TRUE(White(Image(towerPanel().buFixHp)));
  const int price = tower->DATA()->GetBasePriceToFix(0) - tower->DATA()->GetUpgradingPriceToFix(0);
  ASSERT_TRUE(Click(Panel("TowerPanel/buFixHp")));
  EXPECT_EQ(LastSound(), int(SOUND::ui_click));
  EXPECT_EQ(Gold(), 5000 - price);
  // The price is taken at the click, before the health is back.
  EXPECT_LT(hp.fFACTOR(), 1);  // the repair takes its time
  // The comparison is exact, so the repair must end on the full value and not just near it.
  EXPECT_TRUE(FramesUntil([&] { return hp.fFACTOR() == 1; }, 60 * 30));
}

TEST_F(TowerPanel, SellingPaysTheCurrentLevelsPriceAndClosesThePanel) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine, TOWER_LEVEL::level_4);
  ASSERT_TRUE(tower);
  const TowerData& d = *tower->DATA();
  const int price = d.GetBasePriceToSell(3) + d.GetUpgradingPriceToSell(3);
  // If levels 1 and 4 sold for the same amount, the gold check below could not tell which price
  // was paid.
  ASSERT_NE(price, d.GetBasePriceToSell(0) + d.GetUpgradingPriceToSell(0));
  ASSERT_TRUE(Click(Panel("TowerPanel/buSell")));
  EXPECT_EQ(Gold(), 5000 + price);
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  // The panel lets go of its tower within the click, whereas the site is only checked after two
  // more frames.
  EXPECT_EQ(towerPanel().TOWER(), nullptr);
  Frames(2);
  EXPECT_EQ(sites_[0]->TOWER(), nullptr);
  EXPECT_FALSE(RingShown());
}

TEST_F(TowerPanel, ATowerDestroyedByEnemiesClosesItsPanel) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine);
  ASSERT_TRUE(tower);
  // The damage is far beyond what the tower can take, so one hit destroys it. No button is
  // involved: the panel has to notice the loss itself.
  tower->Hit(1000000);
  Frames(2);
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  EXPECT_FALSE(RingShown());
}

TEST_F(TowerPanel, AnotherTowersDestructionLeavesThePanelOpen) {
  // The other tower is built first, so that the panel is opened last and nothing but the
  // destruction could close it.
  Tower* other = BuildTower(sites_[1], TOWER::gun_machine);
  Tower* tower = OpenTowerPanel(TOWER::gun_machine);
  ASSERT_TRUE(tower && other);
  other->Hit(1000000);
  Frames(2);
  EXPECT_TRUE(towerPanel().ACTIVE_UI());
  EXPECT_EQ(towerPanel().TOWER(), tower);
}

TEST_F(TowerPanel, TargetModeButtonsFollowWhetherTheKindMayChoose) {
  // The same order as in images() below, because one index picks both the button's name and its
  // image.
  const char* buttons[] = {"buModeNearestTarget", "buModeWeakestTarget", "buModeStrongestTarget",
                           "buModeNeadTheExit"};
  auto images = [&] {
    const UI& ui = towerPanel();
    return std::array{Image(ui.buModeNearestTarget), Image(ui.buModeWeakestTarget),
                      Image(ui.buModeStrongestTarget), Image(ui.buModeNeadTheExit)};
  };
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "may choose" : "may not choose");
    // Both rounds use the first site, so the tower of the round before is sold and given two
    // frames to leave it.
    if (sites_[0]->TOWER()) {
      sites_[0]->TOWER()->Sell();
      Frames(2);
    }
    Tower* tower = OpenTowerPanel(KindChoosing(allowed));
    ASSERT_TRUE(tower);
    // The starting mode may differ from kind to kind, so a refused click is checked against the
    // mode found here.
    const ATTACK_MODE before = tower->thisEnemyTarget.TOWER_ATTACK_MODE();
    MarkSound();
    ASSERT_TRUE(Click(Panel(std::string("TowerPanel/") + buttons[2])));
    const auto ima = images();
    if (!allowed) {
      EXPECT_EQ(LastSound(), kNoSound);
      EXPECT_EQ(tower->thisEnemyTarget.TOWER_ATTACK_MODE(), before);
      for (const eng::UIImage* i : ima) EXPECT_TRUE(Grey(i));
    } else {
      EXPECT_EQ(LastSound(), int(SOUND::ui_click));
      EXPECT_EQ(tower->thisEnemyTarget.TOWER_ATTACK_MODE(), ATTACK_MODE::strongest_target);
      // Index 2 is the button that was clicked. It must be the only white one, so choosing a mode
      // also has to take the mark off the others.
      for (size_t i = 0; i < ima.size(); ++i) EXPECT_EQ(White(ima[i]), i == 2) << buttons[i];
    }
  }
}

}  // namespace
}  // namespace battletest

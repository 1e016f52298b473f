/*
 * Checks the "battle" entry of the automation state against the live battle: once at the start,
 * once after a tower is ordered and a wave launched, and once after the engine is gone. State()
 * returns a snapshot, so it is fetched again after each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/shared/ThePlayer.h"
#include "battle/towers/TowerPos.h"
#include "engine/Automation.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

using BattleStatePart = BattleTest;

TEST_F(BattleStatePart, ReportsTheRunningBattleAndGoesWithItsScene) {
  StartBattle();
  nlohmann::json s = eng::Automation::State()["battle"];
  EXPECT_EQ(s["status"], "playing");
  EXPECT_EQ(s["hearts"], level_->thisPlayer->iHEART());
  EXPECT_EQ(s["gold"], level_->thisPlayer->iMONEY());
  EXPECT_EQ(s["wave"], 0);
  EXPECT_EQ(s["waves"], 15);
  EXPECT_EQ(s["panel"], "none");
  EXPECT_TRUE(s["towers"].empty());
  std::vector<TowerPos*> sites;
  // Entry 0 of the reported sites has to be this list's site 0, as the later checks build on one
  // and read the other.
  level_->gameObject().GetComponentsInChildren(sites);
  ASSERT_EQ(s["sites"].size(), sites.size());
  EXPECT_EQ(s["sites"][0]["empty"], true);

  // A site under construction and a launched wave show at once.
  sites[0]->Build(TheEnumManager::TOWER::gun_machine, 5);
  waves().CURRENT_WAVE()->Load();
  Frames(1);
  s = eng::Automation::State()["battle"];
  EXPECT_EQ(s["wave"], 1);
  EXPECT_EQ(s["sites"][0]["empty"], false);
  EXPECT_EQ(s["sites"][0]["building"], true);

  // Destroying the engine takes the scene with it, after which the entry must be absent
  // altogether, not merely empty.
  engine_.reset();
  EXPECT_FALSE(eng::Automation::State().contains("battle"));
}

}  // namespace
}  // namespace battletest

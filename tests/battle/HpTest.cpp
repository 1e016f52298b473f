/*
 * Checks the health value and the bar that displays it. Writing the current or the full value
 * updates both the stored number and the fill's horizontal scale, so the tests read them together.
 * Most start with Init, which sets the full and current values and fills the bar.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/shared/Hp.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// A bar with a fill, wired the way a template resolves its paths.
class HpBar : public ::testing::Test {
 protected:
  void SetUp() override {
    bar_ = engine_.CreateObject("Bar");
    fill_ = engine_.CreateObject("Fill", bar_);
    fill_->transform.localScale({1, 0.5f, 2});
    hp_.objBAR.object = bar_;
    hp_.tranHP.object = fill_;
  }
  float FillX() const { return fill_->transform.localScale().x; }

  eng::Engine engine_;
  eng::GameObject* bar_ = nullptr;
  eng::GameObject* fill_ = nullptr;
  Hp hp_;
};

TEST_F(HpBar, InitFillsTheBarAndFindsItsParent) {
  hp_.Init(200);
  EXPECT_EQ(hp_.objHP_BAR(), bar_);
  EXPECT_FLOAT_EQ(hp_.ORIGINAL_VALUE(), 200);
  EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), 200);
  EXPECT_TRUE(hp_.ALIVE());
  EXPECT_FLOAT_EQ(FillX(), 1);
}

TEST_F(HpBar, CurrentValueIsFlooredAtZeroAndShownAsAFraction) {
  hp_.Init(200);
  // With a full value of 200, 150 gives 150 / 200 = 0.75 and 250 gives 1.25, as there is no upper
  // clamp. The last row stores 0 for -30, and the death checks after the loop rely on that.
  struct Case {
    float write, stored, fill;
  } cases[] = {{150, 150, 0.75f}, {250, 250, 1.25f}, {0, 0, 0}, {-30, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    hp_.CURRENT_VALUE(c.write);
    EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), c.stored);
    EXPECT_FLOAT_EQ(hp_.vHp.x, c.fill);
    EXPECT_FLOAT_EQ(FillX(), c.fill);
  }
  EXPECT_TRUE(hp_.IS_DEAD());
  EXPECT_FALSE(hp_.ALIVE());
}

TEST_F(HpBar, AFullValueOfZeroOrLessKeepsTheCurrentValueAndAFiniteFraction) {
  hp_.Init(100);
  hp_.CURRENT_VALUE(40);
  // A full value of 0 is stored as 0.01 so that it can be divided by. The fill is set to 1 here,
  // not to 40 / 0.01 = 4000.
  hp_.ORIGINAL_VALUE(0);
  EXPECT_FLOAT_EQ(hp_.ORIGINAL_VALUE(), 0.01f);
  EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), 40);
  EXPECT_FLOAT_EQ(FillX(), 1);
  hp_.CURRENT_VALUE(0);
  EXPECT_FLOAT_EQ(hp_.fFACTOR(), 0);

  Hp fresh;  // no bar at all, never initialised: 0 / 0.01, not a NaN
  fresh.CURRENT_VALUE(0);
  EXPECT_EQ(fresh.vHp.x, 0);
}

TEST_F(HpBar, RaisingTheFullValueRefillsAndIsDeadOnlyZeroes) {
  hp_.Init(100);
  hp_.CURRENT_VALUE(10);
  // Setting a positive full value also refills the current one, from 10 to 3000.
  hp_.ORIGINAL_VALUE(3000);
  EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), 3000);
  hp_.IS_DEAD(false);
  EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), 3000);
  hp_.IS_DEAD(true);
  EXPECT_FLOAT_EQ(hp_.CURRENT_VALUE(), 0);
}

TEST_F(HpBar, ActiveShowsAndHidesTheWholeBar) {
  // Works without Init, through the bar object bound in SetUp.
  hp_.ACTIVE(false);
  EXPECT_FALSE(bar_->activeSelf());
  EXPECT_FALSE(hp_.ACTIVE());
  hp_.ACTIVE(true);
  EXPECT_TRUE(hp_.ACTIVE());
}

}  // namespace

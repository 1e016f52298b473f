/*
 * Runs the tutorial pop-up inside a live battle and checks when it opens by itself, how its pages
 * turn and whether its captions fit their box and match the power-up data. The profile's level is
 * set before the first frames run, because level index 0 makes the pop-up open unasked; the
 * page-turning test picks index 1 and shows it by hand. tut_ stays null until a test fetches it,
 * so that must happen before Page() is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "engine/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/battle/flow/PopupFixture.h"

namespace battletest {
namespace {

class TutorialPopup : public PopupTest {
 protected:
  void Open() {
    ui_->Show(POP_UP::tutorial);
    Frames();
  }
  // The page shown, checked across picture, indicator and caption.
  int Page() {
    // One index selects from three parallel arrays, and at() throws if one of them is shorter than
    // the page number.
    const int i = tut_->iIndex;
    EXPECT_EQ(tut_->imaContent->sprite, tut_->ArrayTutorialSprite.at(size_t(i)));
    EXPECT_EQ(tut_->imaDot->sprite, tut_->ArrayDotSprite.at(size_t(i)));
    EXPECT_EQ(tut_->txtCaption->text, tut_->ArrayCaption.at(size_t(i)));
    return i;
  }
  Tutorial* tut_ = nullptr;
};

TEST_F(TutorialPopup, TheFirstLevelOpensItAfterASecondAndAHalfAndPausesTheBattle) {
  Profile().iCurrentLevel = 0;
  Frames();
  RunReal(1.4);
  // 1.4 s falls just short of the delay and 1.4 + 0.2 = 1.6 s just past it, so the two checks
  // bracket 1.5 s without naming an exact frame.
  EXPECT_FALSE(Shown(POP_UP::tutorial));
  RunReal(0.2);
  EXPECT_TRUE(Shown(POP_UP::tutorial));
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

// Every caption fits its box at the label's own size, so no page is shrunk to fit.
TEST_F(TutorialPopup, EveryCaptionFitsAtOneFontSize) {
  Profile().iCurrentLevel = 1;
  Frames();
  tut_ = Get<Tutorial>(POP_UP::tutorial);
  ASSERT_TRUE(tut_);
  auto renderer = eng::Renderer::Create(true, 1920, 1080, "tutorial");
  ASSERT_TRUE(renderer);
  const eng::UIText& label = *tut_->txtCaption;
  const eng::Rect box = label.gameObject().GetComponent<eng::RectTransform>()->rect();
  const eng::TextStyle style{int(label.fontSize), label.bold};
  for (const std::string& caption : tut_->ArrayCaption) {
    SCOPED_TRACE(caption);
    // The wrapped lines are joined with newlines so that one measurement gives the height of the
    // whole block and the width of its widest line.
    std::string wrapped;
    for (const std::string& line : renderer->WrapText(caption, style, box.w))
      wrapped += (wrapped.empty() ? "" : "\n") + line;
    const eng::Vec2 size = renderer->MeasureText(wrapped, style);
    EXPECT_LE(size.x, box.w);
    EXPECT_LE(size.y, box.h);
  }
}

TEST_F(TutorialPopup, ThePowerUpPageNamesEachPowerUpAsTheBagDoes) {
  Profile().iCurrentLevel = 1;
  Frames();
  tut_ = Get<Tutorial>(POP_UP::tutorial);
  ASSERT_TRUE(tut_);
  // The power-up page is found by its fixed index, the fifth caption, so inserting or moving a
  // page before it means changing this number.
  const std::string& page = tut_->ArrayCaption.at(4);
  const auto& records = TheUnitManager::GetInstance()->thisPowerUpManager.LIST_POWER_UP_DATA;
  ASSERT_EQ(records.size(), 4u);
  for (const PowerUpData* p : records)
    EXPECT_NE(page.find(p->strName), std::string::npos) << p->strName << " in: " << page;
}

TEST_F(TutorialPopup, NextAndBackWrapAroundAndReopeningKeepsThePage) {
  Profile().iCurrentLevel = 1;
  Frames();
  tut_ = Get<Tutorial>(POP_UP::tutorial);
  ASSERT_TRUE(tut_);
  const int last = tut_->iPageCount() - 1;
  // With at least six pages, page 3 is neither the first nor the last, so reopening on it cannot
  // be mistaken for a reset or a wrap.
  ASSERT_GE(last, 5);
  EXPECT_EQ(tut_->ArrayCaption.size(), tut_->ArrayTutorialSprite.size());
  Open();
  EXPECT_EQ(Page(), 0);

  ASSERT_TRUE(Click(tut_->buBackTut));
  EXPECT_EQ(Page(), last);
  ASSERT_TRUE(Click(tut_->buNextTut));
  EXPECT_EQ(Page(), 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Click(tut_->buNextTut));
  EXPECT_EQ(Page(), 3);

  ASSERT_TRUE(Click(tut_->buBack));
  Frames(2);
  EXPECT_FALSE(Shown(POP_UP::tutorial));
  Open();
  EXPECT_EQ(Page(), 3);

  tut_->ShowSprite(99);  // clamped to the last page
  EXPECT_EQ(tut_->imaContent->sprite, tut_->ArrayTutorialSprite.back());
}

}  // namespace
}  // namespace battletest

/*
 * Walks the two-question rating dialogue through its Yes and No buttons and checks where each path
 * ends. The fixture registers the popup's builder, removes the stored answer and shows the popup
 * before each test. Press then clicks a button and runs two frames, so the checks after it see the
 * dialogue once it has had time to react.
 */
#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "screens/RateUs.h"
#include "tests/ui/support/UiFixture.h"

namespace {

// The rating dialogue, driven by clicks on its two buttons.
class RateUsDialogue : public uitest::UiTest {
 protected:
  void SetUp() override {
    TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::rate_us, &RateUs::Build);
    UiTest::SetUp();
    eng::Device::Reset();
    eng::Preferences::DeleteKey("like");
    ui_->Show(TheUIManager::POP_UP::rate_us);
    Frames(2);
  }
  void Press(const char* button) {
    // A failed ASSERT returns from Press only, so the calling test still goes on to its next line;
    // the streamed name tells which button could not be clicked.
    ASSERT_TRUE(eng::EventSystem::ClickByPath(
        std::string("TheUIManager/Popups/rate_us/Panel/Content/") + button))
        << button;
    Frames(2);
  }
  RateUs& Dialogue() { return *static_cast<RateUs*>(ui_->GetPopup(TheUIManager::POP_UP::rate_us)); }
};

TEST_F(RateUsDialogue, NoThenNoClosesWithoutLinkOrMail) {
  EXPECT_EQ(Dialogue().txtContent->text, "Enjoying this game?");
  Press("buNo");
  EXPECT_EQ(Dialogue().txtContent->text, "Would you mind giving us some feedback?");
  Press("buNo");
  EXPECT_FALSE(Active(TheUIManager::POP_UP::rate_us));
  EXPECT_EQ(eng::Device::lastOpenedURL(), "");
  EXPECT_FALSE(eng::Preferences::HasKey("like"));
}

TEST_F(RateUsDialogue, YesThenYesStoresLikeAndCloses) {
  Press("buYes");
  EXPECT_EQ(Dialogue().txtContent->text, "How about a rating on store, then?");
  Press("buYes");
  EXPECT_FALSE(Active(TheUIManager::POP_UP::rate_us));
  EXPECT_EQ(eng::Preferences::GetString("like"), "done");
}

TEST_F(RateUsDialogue, NoThenYesSendsTheSupportMailAndEveryShowingStartsAgain) {
  Press("buNo");
  Press("buYes");
  EXPECT_FALSE(Active(TheUIManager::POP_UP::rate_us));
  // rfind from position 0 can match only at the very start, so the result is 0 for this prefix and
  // npos otherwise.
  EXPECT_EQ(eng::Device::lastOpenedURL().rfind("mailto: ", 0), 0u) << eng::Device::lastOpenedURL();
  ui_->Show(TheUIManager::POP_UP::rate_us);
  Frames(1);
  EXPECT_EQ(Dialogue().eTyle, RateUs::TYLE::EnjoyingThisGame);
}

}  // namespace

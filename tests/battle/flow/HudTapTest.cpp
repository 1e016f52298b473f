/*
 * Taps HUD buttons at their drawn screen position, for each pairing of output size and button, and
 * checks that the tap does not also reach the battlefield. A leaked tap would fire a waiting
 * power-up or close the open tower panel, so each test sets up one of these states, taps, and
 * expects it unchanged.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "battle/flow/PowerUpManager.h"
#include "core/TheEventManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/flow/PanelFixture.h"
#include "tests/battle/support/OutputSize.h"

namespace battletest {
namespace {

using POWER_UP = TheEnumManager::POWER_UP;

// The name becomes part of the test's name, where a slash is not allowed; the path finds the
// object.
struct HudButton {
  const char* name;
  const char* path;
};
const HudButton kButtons[] = {{"bag", "PowerUps/buBag"},
                              {"pause", "HUD/buSetting"},
                              {"double_speed", "HUD/buFaster"},
                              {"buy_hearts", "HUD/buBuyHeart"},
                              {"buy_gold", "HUD/buBuyMoney"}};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in HudButton's namespace.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const HudButton& _button, std::ostream* _os) {
  *_os << _button.path;
}

struct PowerUpsCounted {
  int heard = 0;
  void Hear(POWER_UP, eng::Vec2, float) { ++heard; }
};

// Screen taps on the HUD's buttons, at the output sizes players have.
class HudTap : public PanelTest,
               public ::testing::WithParamInterface<std::tuple<OutputSize, HudButton>> {
 protected:
  HudTap() {
    // Set in the constructor because GoogleTest calls SetUp() after it, and the size has to be
    // known by then.
    screenWidth_ = std::get<0>(GetParam()).width;
    screenHeight_ = std::get<0>(GetParam()).height;
  }
  // A tap at the centre of the button as it is drawn on screen.
  void TapButton() {
    eng::GameObject* button = engine_->Find(Panel(std::get<1>(GetParam()).path));
    ASSERT_TRUE(button && button->activeInHierarchy());
    // The centre is read at tap time, since the layout places the button differently at each
    // output size.
    eng::Input::InjectTap(button->GetComponent<eng::RectTransform>()->screenRect().center());
    Frames(2);
  }
  MainCode_Gameplay::PowerUpManager& powers() { return *game_->thisPowerUpManager; }
};

TEST_P(HudTap, NeverSpendsTheWaitingPowerUp) {
  powers().CURRENT = POWER_UP::freeze;
  // Armed by hand, so the next tap that reaches the map would fire freeze.
  powers().isWaitingForPlayerInput = true;
  const float reload = powers().Get(POWER_UP::freeze)->fCountTimeReload;
  PowerUpsCounted listener;
  TheEventManager::OnPowerUpActived.Subscribe(&listener, &PowerUpsCounted::Hear);
  TapButton();
  TheEventManager::OnPowerUpActived.Unsubscribe(&listener, &PowerUpsCounted::Hear);
  EXPECT_EQ(listener.heard, 0);
  // The countdown must have gone on falling during the tap's frames; firing would have set it back
  // to its full length.
  EXPECT_LT(powers().Get(POWER_UP::freeze)->fCountTimeReload, reload);  // not restarted
}

TEST_P(HudTap, LeavesTheOpenTowerPanelOpen) {
  Tower* tower = OpenTowerPanel(TOWER::gun_machine);
  ASSERT_TRUE(tower);
  TapButton();
  EXPECT_TRUE(towerPanel().ACTIVE_UI());
  EXPECT_EQ(towerPanel().TOWER(), tower);
  EXPECT_TRUE(RingShown());
}

// Combine pairs each size with each button and runs both tests on every pair. The names join the
// two parts, so the bag's tests end in "_bag".
INSTANTIATE_TEST_SUITE_P(EverySizeAndButton, HudTap,
                         ::testing::Combine(::testing::ValuesIn(kOutputSizes),
                                            ::testing::ValuesIn(kButtons)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace battletest

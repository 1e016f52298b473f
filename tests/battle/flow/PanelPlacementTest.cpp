#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level/RoadButton.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/flow/PanelFixture.h"
#include "tests/battle/support/OutputSize.h"

namespace battletest {
namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
         std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

// The panels opened by screen taps on every site of the first level, at the output sizes
// players have.
class PanelPlacementTest : public PanelTest, public ::testing::WithParamInterface<OutputSize> {
 protected:
  PanelPlacementTest() {
    screenWidth_ = GetParam().width;
    screenHeight_ = GetParam().height;
  }
  eng::Rect ScreenRect(const std::string& _path) {
    eng::GameObject* obj = engine_->Find(Panel(_path));
    return obj->GetComponent<eng::RectTransform>()->screenRect();
  }
  // A tap on the grass might land on the open panel itself.
  void CloseBoth() {
    towerPanel().ACTIVE_UI(false);
    buildPanel().BUYING_UI(false);
    Frames();
  }
  // In output pixels: the HUD's buttons and counters, the bag and the road buttons.
  std::vector<std::pair<std::string, eng::Rect>> Controls() {
    std::vector<std::pair<std::string, eng::Rect>> out;
    for (const char* path :
         {"HUD/buSetting", "HUD/buFaster", "HUD/buBuyHeart", "HUD/buBuyMoney", "HUD/imaHeartBack",
          "HUD/imaCoinBack", "HUD/imaWaveBack", "PowerUps/buBag"})
      out.push_back({path, ScreenRect(path)});
    eng::Camera* cam = eng::Camera::main();
    for (RoadButton* b : ActiveButtons()) {
      const eng::Vec3 p = b->gameObject().transform.position();
      const float r = b->gameObject().GetComponent<eng::CircleCollider2D>()->radius;
      const eng::Vec2 lo = cam->WorldToScreen({p.x - r, p.y + r, 0});
      const eng::Vec2 hi = cam->WorldToScreen({p.x + r, p.y - r, 0});
      out.push_back({"road button", {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}});
    }
    return out;
  }
  void ExpectClear(const char* _what, const eng::Rect& _panel, eng::Vec2 _site) {
    SCOPED_TRACE(_what);
    for (const auto& [name, rect] : Controls())
      EXPECT_FALSE(Overlap(_panel, rect)) << "covers " << name;
    const eng::Vec2 site = eng::Camera::main()->WorldToScreen({_site.x, _site.y, 0});
    EXPECT_FALSE(_panel.Contains(site)) << "covers what was tapped";
    EXPECT_GE(_panel.x, 0);
    EXPECT_GE(_panel.y, 0);
    EXPECT_LE(_panel.x + _panel.w, float(screenWidth_));
    EXPECT_LE(_panel.y + _panel.h, float(screenHeight_));
  }
};

// The description of the chosen kind may have to cover a counter or a road button where
// two panels do not fit beside the site, but never the site or the button that builds.
TEST_P(PanelPlacementTest, TheBuildPanelKeepsClearOfTheControlsAndItsDescriptionOfTheBuild) {
  ASSERT_FALSE(ActiveButtons().empty());
  for (TowerPos* site : sites_) {
    SCOPED_TRACE(testing::Message() << "site at " << site->POS().x << ", " << site->POS().y);
    CloseBoth();
    TapWorld(site->POS());
    ASSERT_TRUE(buildPanel().BUYING_UI());
    ExpectClear("build panel", ScreenRect("BuildPanel"), site->POS());
    ASSERT_TRUE(Click(BuildButton(TOWER::gun_machine)));
    Frames(30);  // its opening animation
    ASSERT_TRUE(towerPanel().ACTIVE_UI());
    const eng::Vec2 tapped = eng::Camera::main()->WorldToScreen({site->POS().x, site->POS().y, 0});
    EXPECT_FALSE(ScreenRect("TowerPanel").Contains(tapped)) << "the description covers the site";
    EXPECT_TRUE(Click(BuildButton(TOWER::gun_machine))) << "the description covers the kind";
  }
}

TEST_P(PanelPlacementTest, TheTowerPanelKeepsClearOfTheControls) {
  for (TowerPos* site : sites_) {
    SCOPED_TRACE(testing::Message() << "tower at " << site->POS().x << ", " << site->POS().y);
    Tower* tower = BuildTower(site, TOWER::gun_machine);
    ASSERT_TRUE(tower);
    CloseBoth();
    TapWorld(tower->POS());
    ASSERT_TRUE(towerPanel().ACTIVE_UI());
    ExpectClear("tower panel", ScreenRect("TowerPanel"), tower->POS());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelPlacementTest, ::testing::ValuesIn(kOutputSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battletest

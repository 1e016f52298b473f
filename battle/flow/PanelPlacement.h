#pragma once
#include <vector>

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class UIImage;
}  // namespace eng

// Where the build and tower panels open: beside the tapped site or tower, and shifted as
// little as needed to keep clear of the HUD, the road buttons and the other open panel
// wherever the screen has room for that.
class PanelPlacement {
 public:
  PanelPlacement() = delete;

  // Moves _panel (anchored at its parent's lower left corner) beside the world point _site.
  static void Place(eng::GameObject& _panel, eng::Vec2 _site);
  // A panel of _size under _safeArea, anchored at its lower left corner as Place expects.
  static eng::UIImage* Panel(const char* _name, eng::GameObject& _safeArea, eng::Vec2 _size);

  // Something a panel keeps clear of; covering a heavier one is worse.
  struct Keep {
    eng::Rect rect;
    float weight;  // 0 or more
  };
  static constexpr float kSiteWeight = 100;  // the tapped site or tower, and the other panel
  static constexpr float kHudWeight = 10;    // counters and buttons
  static constexpr float kRoadWeight = 5;    // road buttons

  // The centre of a panel of _size inside _area beside the disc at _site of _siteRadius,
  // covering the disc and _keepClear (by weight and area) as little as the area allows, then
  // as near as possible to one of the two spots right and left of the disc. Canvas units, y up.
  static eng::Vec2 Centre(eng::Rect _area, eng::Vec2 _site, float _siteRadius, eng::Vec2 _size,
                          const std::vector<Keep>& _keepClear);

  static constexpr float kGap = 24;   // canvas units between a panel and what it keeps clear of
  static constexpr float kEdge = 16;  // canvas units kept from the screen's edges
  static constexpr float kSiteRadius = 0.8f;  // world units kept clear around the tapped object

 private:
  // What the panel keeps clear of, in canvas units.
  static std::vector<Keep> KeepClear(const eng::GameObject& _panel);
};

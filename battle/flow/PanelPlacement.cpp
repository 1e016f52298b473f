/*
 * Finds a place for a panel beside a tower site, covering as little as possible of what the player
 * still needs to see. Place is the entry point: it converts the site to canvas units, collects the
 * rectangles to avoid with KeepClear, lets Centre choose the spot and moves the panel there.
 * Centre works on plain rectangles and reads no scene state, so all its input must share one
 * coordinate system. Place relies on the corner anchoring that Panel sets up.
 */
#include "battle/flow/PanelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/GameplayUI.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/shared/ThePoolManager.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "ui/UiLayout.h"

namespace {

// Gives the shared area, or 0 for rectangles that are apart or just touch. Two 10 by 10 squares at
// (0, 0) and (6, 7) share 4 * 3 = 12.
float Overlap(const eng::Rect& a, const eng::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Both sides must be checked: for rectangles apart in both directions two negative numbers would
  // multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}

eng::Rect Around(eng::Vec2 _centre, eng::Vec2 _half) {
  return {_centre.x - _half.x, _centre.y - _half.y, 2 * _half.x, 2 * _half.y};
}

// An output-pixel rectangle in canvas units.
eng::Rect ToCanvas(const eng::Rect& _pixels) {
  // The corners are sorted again after the conversion, so width and height stay positive even if
  // it turns an axis round.
  const eng::Vec2 a = eng::Canvas::ScreenToCanvas(_pixels.min());
  const eng::Vec2 b = eng::Canvas::ScreenToCanvas(_pixels.max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Vec2 WorldToCanvas(eng::Camera& _cam, eng::Vec2 _world) {
  return eng::Canvas::ScreenToCanvas(_cam.WorldToScreen({_world.x, _world.y, 0}));
}

// The shown children of a HUD group, each as the rectangle it is drawn in.
void AddShownChildren(const eng::GameObject* _group, std::vector<PanelPlacement::Keep>& _out) {
  // The group is checked with all its parents, so for each child its own switch is enough.
  if (!_group || !_group->activeInHierarchy()) return;
  for (size_t i = 0; i < _group->childCount(); ++i) {
    const eng::GameObject* child = _group->child(i);
    if (!child->activeSelf()) continue;
    if (auto* rt = child->GetComponent<eng::RectTransform>())
      _out.push_back({ToCanvas(rt->screenRect()), PanelPlacement::kHudWeight});
  }
}

// The HUD groups are reached through a button known to sit in them; its siblings are then the
// things to avoid.
const eng::GameObject* ParentOf(const eng::Ref<eng::UIButton>& _button) {
  return _button ? _button->gameObject().parent() : nullptr;
}

}  // namespace

// Tries a limited set of spots and returns the centre with the least weighted overlap, and among
// equals the one nearest to a place directly beside the site.
eng::Vec2 PanelPlacement::Centre(eng::Rect _area, eng::Vec2 _site, float _siteRadius,
                                 eng::Vec2 _size, const std::vector<Keep>& _keepClear) {
  const eng::Vec2 half = _size * 0.5f;
  const eng::Rect site = Around(_site, {_siteRadius, _siteRadius});
  const eng::Vec2 right{_site.x + _siteRadius + kGap + half.x, _site.y};
  const eng::Vec2 left{_site.x - _siteRadius - kGap - half.x, _site.y};
  const float loX = _area.x + kEdge + half.x;
  // For a panel wider than the area the upper limit would fall below the lower one, which
  // std::clamp does not allow. A width of 700 in an area of 600 makes both limits equal, and the
  // panel then sticks out on the far side.
  const float hiX = std::max(loX, _area.x + _area.w - kEdge - half.x);
  const float loY = _area.y + kEdge + half.y;
  const float hiY = std::max(loY, _area.y + _area.h - kEdge - half.y);

  // Every spot where an edge of the panel meets an edge of something it keeps clear of or
  // of the area: if there is room anywhere, there is room at one of them.
  std::vector<float> xs{right.x, left.x, loX, hiX}, ys{_site.y, loY, hiY};
  // Stores panel centres, not edges: half the panel's size and the gap are added, so the panel
  // ends just clear of the rectangle on each of its four sides.
  auto addEdges = [&](const eng::Rect& r) {
    xs.push_back(r.x + r.w + kGap + half.x);
    xs.push_back(r.x - kGap - half.x);
    ys.push_back(r.y + r.h + kGap + half.y);
    ys.push_back(r.y - kGap - half.y);
  };
  addEdges(site);
  // Each rectangle adds two values per axis. With none there are 6 * 5 = 30 spots to try, with ten
  // there are 26 * 25 = 650.
  for (const Keep& k : _keepClear) addEdges(k.rect);

  // The right side is tried first. If both sides are equally free, the left one is no nearer and
  // so does not replace it.
  eng::Vec2 best = right;
  float bestCover = std::numeric_limits<float>::max(), bestDistance = bestCover;
  for (float x : xs)
    for (float y : ys) {
      // Clamping pulls each candidate inside the area's margin, so a spot outside is moved in and
      // not dropped.
      const eng::Vec2 c{std::clamp(x, loX, hiX), std::clamp(y, loY, hiY)};
      const eng::Rect panel = Around(c, half);
      float cover = kSiteWeight * Overlap(panel, site);
      for (const Keep& k : _keepClear) {
        cover += k.weight * Overlap(panel, k.rect);
        // Past this the spot loses whatever follows: the weights only add.
        if (cover > bestCover + 0.5f) break;
      }
      // Measured to the nearer of the two side positions. With a best cover of 100, a spot at 99
      // wins outright, while one at 99.8 counts as equal and wins only if it is closer.
      const float distance = std::min((c - right).magnitude(), (c - left).magnitude());
      // Area beats distance; a fraction of a unit of overlap is rounding.
      if (cover < bestCover - 0.5f || (cover <= bestCover + 0.5f && distance < bestDistance)) {
        best = c;
        bestCover = cover;
        bestDistance = distance;
      }
    }
  return best;
}

// Collects what is visible at this moment, so the list has to be made anew for each placement.
// Without a controller it is empty.
std::vector<PanelPlacement::Keep> PanelPlacement::KeepClear(const eng::GameObject& _panel) {
  std::vector<Keep> out;
  const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  if (!game) return out;
  if (const auto* hud = game->thisGameplayUI.get()) AddShownChildren(ParentOf(hud->buSetting), out);
  if (const auto* powers = game->thisPowerUpManager.get())
    AddShownChildren(ParentOf(powers->buBag), out);
  // The panel being placed is skipped below, or its old position would count against it. The other
  // one, if open, weighs as much as the site itself.
  const eng::GameObject* panels[] = {
      game->thisTowerPropertyUI ? game->thisTowerPropertyUI->objUI.get() : nullptr,
      game->thisBuyingTowerUI ? game->thisBuyingTowerUI->objGROUP.get() : nullptr};
  for (const eng::GameObject* other : panels)
    if (other && other != &_panel && other->activeInHierarchy())
      out.push_back(
          {ToCanvas(other->GetComponent<eng::RectTransform>()->screenRect()), kSiteWeight});
  eng::Camera* cam = eng::Camera::main();
  ThePoolManager* pools = ThePoolManager::GetInstance();
  const auto* buttons = pools ? pools->Get(ThePoolManager::ID_OBJECT::road_button) : nullptr;
  if (cam && buttons)
    for (const auto& button : buttons->LIST_OBJ) {
      // The pool's list can also hold buttons that are switched off; those take up no room on the
      // map.
      if (!button || !button->activeInHierarchy()) continue;
      const eng::Vec3 p = button->transform.position();
      const auto* disc = button->GetComponent<eng::CircleCollider2D>();
      // A button without a circle collider is taken to have a radius of half a world unit.
      const float radius = disc ? disc->radius : 0.5f;
      const eng::Vec2 c = WorldToCanvas(*cam, {p.x, p.y});
      // The radius is converted by measuring to a point that far to the right, so it follows the
      // camera's zoom. If a world unit spans 100 canvas units, 0.5 becomes 50 and the area kept
      // clear is a square of 100.
      const float r = (WorldToCanvas(*cam, {p.x + radius, p.y}) - c).magnitude();
      out.push_back({Around(c, {r, r}), kRoadWeight});
    }
  return out;
}

eng::UIImage* PanelPlacement::Panel(const char* _name, eng::GameObject& _safeArea,
                                    eng::Vec2 _size) {
  // Both anchors sit on the parent's lower left corner, and half the size as position rests the
  // panel in that corner until Place moves it.
  eng::UIImage* panel = UiLayout::Panel(_name, &_safeArea,
                                        {.anchorMin = {0, 0},
                                         .anchorMax = {0, 0},
                                         .position = {_size.x / 2, _size.y / 2},
                                         .size = _size},
                                        UiLayout::kPanel);
  panel->outlineColor = UiLayout::kPanelRim;
  return panel;
}

void PanelPlacement::Place(eng::GameObject& _panel, eng::Vec2 _site) {
  auto* rt = _panel.GetComponent<eng::RectTransform>();
  const eng::GameObject* parent = _panel.parent();
  const auto* parentRt = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  eng::Camera* cam = eng::Camera::main();
  // If any of these is missing the panel simply stays where it is.
  if (!rt || !parentRt || !cam) return;
  const eng::Rect area = parentRt->rect();
  const eng::Vec2 site = WorldToCanvas(*cam, _site);
  const float radius = (WorldToCanvas(*cam, {_site.x + kSiteRadius, _site.y}) - site).magnitude();
  // Since both anchors are the same point, sizeDelta is the panel's full size.
  const eng::Vec2 c = Centre(area, site, radius, rt->sizeDelta, KeepClear(_panel));
  // The anchored position counts from the parent's lower left corner, so the area's origin is
  // taken off: a centre at x = 500 in an area starting at 40 is stored as 460.
  rt->anchoredPosition = {c.x - area.x, c.y - area.y};
}

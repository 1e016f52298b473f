#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIMesh.h"

namespace eng {
namespace {

struct Pointer {
  Ref<UIButton> pressed;
  Ref<ScrollView> scroll;
  Vec2 downAt, last;  // canvas units
  bool dragging = false;
};

Pointer& P() {
  static Pointer p;
  return p;
}

struct Target {
  UIGraphic* graphic;
  Rect rect;  // output pixels, clip applied
};

// Calls f(graphic, area in output pixels with the clip applied, canvas pass, tree index) for
// every active raycast target on a canvas, in tree order.
template <class F>
void ForEachTarget(F f) {
  const std::vector<UIGraphic*>& all = Engine::Get().ComponentsInTree<UIGraphic>();
  const RectTransform::LayoutMemo memo;
  for (size_t i = 0; i < all.size(); ++i) {
    UIGraphic* g = all[i];
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    RectTransform* rt = g->rectTransform();
    const Canvas* canvas = rt ? g->canvas() : nullptr;
    if (!canvas) continue;
    f(g, *UIMesh::Intersect(g->clipRect(), rt->screenRect()), canvas->pass(), i);
  }
}

// The higher canvas pass is on top, then the one later in tree order.
bool Above(int32_t pass, size_t index, int32_t otherPass, size_t otherIndex) {
  return pass != otherPass ? pass > otherPass : index > otherIndex;
}

bool Hit(const Rect& area, Vec2 pixel) {
  return area.w > 0 && area.h > 0 && area.Contains(pixel);
}

// Raycast targets, topmost first, with their areas worked out once.
std::vector<Target> Targets() {
  struct Entry {
    Target target;
    int32_t pass;
    size_t index;
  };
  std::vector<Entry> entries;
  ForEachTarget([&entries](UIGraphic* g, Rect area, int32_t pass, size_t index) {
    entries.push_back({{g, area}, pass, index});
  });
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return Above(a.pass, a.index, b.pass, b.index); });
  std::vector<Target> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.target);
  return out;
}

UIGraphic* TopAt(const std::vector<Target>& targets, Vec2 pixel) {
  for (const Target& t : targets)
    if (Hit(t.rect, pixel)) return t.graphic;
  return nullptr;
}

// The nearest active button on the target's object or above; a button that is not
// interactable still takes (and swallows) the pointer.
template <class T>
T* Handler(UIGraphic* target) {
  for (GameObject* g = target ? &target->gameObject() : nullptr; g; g = g->parent())
    if (T* t = g->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

std::optional<Vec2> ReachablePoint(const std::vector<Target>& targets, UIButton& b) {
  if (!b.isActiveAndEnabled() || !b.interactable()) return std::nullopt;
  auto* rt = b.gameObject().GetComponent<RectTransform>();
  if (!rt || !rt->canvas()) return std::nullopt;
  auto area = UIMesh::Intersect(ScrollView::ClipAbove(b.gameObject()), rt->screenRect());
  area = UIMesh::Intersect(area, Rect{0, 0, float(Screen::width()), float(Screen::height())});
  if (area->w <= 0 || area->h <= 0) return std::nullopt;
  // The centre first, then a grid: a button half under a blocker can still be reached.
  std::vector<Vec2> samples{area->center()};
  constexpr int kGrid = 5;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      samples.push_back(
          {area->x + area->w * (i + 0.5f) / kGrid, area->y + area->h * (j + 0.5f) / kGrid});
  for (Vec2 p : samples)
    if (Handler<UIButton>(TopAt(targets, p)) == &b) return p;
  return std::nullopt;
}

}  // namespace

UIGraphic* EventSystem::Raycast(Vec2 pixel) {
  // The topmost hit without sorting every target: what TopAt(Targets(), pixel) finds.
  UIGraphic* top = nullptr;
  int32_t topPass = 0;
  size_t topIndex = 0;
  ForEachTarget([&](UIGraphic* g, Rect area, int32_t pass, size_t index) {
    if (Hit(area, pixel) && (!top || Above(pass, index, topPass, topIndex))) {
      top = g;
      topPass = pass;
      topIndex = index;
    }
  });
  return top;
}

bool EventSystem::PointerOverUI() {
  return Raycast(Input::pointerPosition()) != nullptr;
}

void EventSystem::Process() {
  Pointer& p = P();
  Vec2 pixel = Input::pointerPosition();
  Vec2 at = Canvas::ScreenToCanvas(pixel);
  if (Input::pointerDown()) {
    UIGraphic* top = Raycast(pixel);
    p.pressed = Handler<UIButton>(top);
    if (UIButton* b = p.pressed.get()) b->Press();
    p.scroll = Handler<ScrollView>(top);
    p.downAt = p.last = at;
    p.dragging = false;
  }
  if (ScrollView* sv = p.scroll.get(); sv && (Input::pointerHeld() || Input::pointerUp())) {
    if (!p.dragging && (at - p.downAt).magnitude() > kDragThreshold) {
      p.dragging = true;  // a drag is not a click
      if (UIButton* b = p.pressed.get()) b->Release();
      p.pressed.reset();
    }
    if (p.dragging) sv->Drag(at - p.last);
    p.last = at;
  }
  if (Input::wheel() != 0)
    if (ScrollView* sv = Handler<ScrollView>(Raycast(pixel))) sv->Wheel(Input::wheel());
  if (Input::pointerUp()) {
    if (UIButton* b = p.pressed.get()) {
      b->Release();
      if (Handler<UIButton>(Raycast(pixel)) == b) b->Click();
    }
    p = Pointer{};
  }
}

std::vector<EventSystem::Clickable> EventSystem::ClickableButtons() {
  auto targets = Targets();
  std::vector<UIButton*> buttons;
  Engine& engine = Engine::Get();
  for (size_t i = 0; i < engine.rootCount(); ++i) engine.root(i)->GetComponentsInChildren(buttons);
  std::vector<Clickable> out;
  for (UIButton* b : buttons)
    if (auto point = ReachablePoint(targets, *b))
      out.push_back({b->gameObject().Path(), b, *point});
  return out;
}

bool EventSystem::ClickByPath(std::string_view path) {
  GameObject* obj = Engine::Get().Find(path);
  UIButton* b = obj ? obj->GetComponent<UIButton>() : nullptr;
  if (!b || !ReachablePoint(Targets(), *b)) return false;
  return b->Click();
}

void EventSystem::Reset() {
  P() = Pointer{};
}

}  // namespace eng

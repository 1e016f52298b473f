/*
 * Pointer and wheel events are injected into Input, passed through EventSystem frame by frame, and
 * judged by which buttons record a click. The helpers share one sequence: inject, start a new
 * input frame, then process it. Tests cover which graphic takes a tap, what cancels a click, and
 * how scroll views react to dragging and the wheel. They also check that the list of clickable
 * buttons and clicking by path agree with what a real tap would reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

using eng::EventSystem;
using eng::GameObject;
using eng::Input;
using eng::UIButton;
using eng::Vec2;

// At 1920 x 1080 canvas units are output pixels, with y flipped.
class UiEventSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input and EventSystem are used through static functions, so their state would carry over
    // from one test to the next without these resets.
    eng::Screen::SetSize(1920, 1080);
    Input::Reset();
    EventSystem::Reset();
  }

  GameObject* Canvas(const char* name, int order) {
    GameObject* g = engine.CreateObject(name);
    g->AddComponent<eng::Canvas>()->sortingOrder = order;
    g->AddComponent<eng::RectTransform>();
    return g;
  }
  // An image centred at (x, y) in output pixels.
  GameObject* Image(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
    GameObject* g = engine.CreateObject(name, parent);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    // The offset counts from the parent's lower-left corner, so it equals output pixels when that
    // corner is the screen's. Under a smaller parent the same numbers land further right and
    // higher.
    rt->anchoredPosition = {center.x, 1080 - center.y};
    rt->sizeDelta = size;
    g->AddComponent<eng::UIImage>();
    return g;
  }
  UIButton* Button(const char* name, GameObject* parent, Vec2 center, Vec2 size = {200, 100}) {
    auto* b = Image(name, parent, center, size)->AddComponent<UIButton>();
    // Captures the name as a pointer, so it must outlive the button; the tests pass string
    // literals.
    b->onClick.Add([this, name] { clicks.push_back(name); });
    return b;
  }
  void Frame() { EventSystem::Process(); }
  void Press(Vec2 p) {
    Input::InjectPointerDown(p);
    Input::NewFrame();
    Frame();
  }
  void Move(Vec2 p) {
    Input::InjectPointerMove(p);
    Input::NewFrame();
    Frame();
  }
  void Release(Vec2 p) {
    Input::InjectPointerUp(p);
    Input::NewFrame();
    Frame();
  }
  void Wheel(Vec2 p, float lines) {
    Input::InjectWheel(p, lines);
    Input::NewFrame();
    Frame();
  }
  // As the automation runner taps: down in one frame, up in the next.
  void Tap(Vec2 p) {
    Input::InjectTap(p);
    // A single injected tap needs both frames: after one frame the button would be down but not
    // yet released.
    for (int frame = 0; frame < 2; ++frame) {
      Input::NewFrame();
      Frame();
    }
  }
  std::vector<std::string> ClickablePaths() {
    std::vector<std::string> out;
    for (auto& c : EventSystem::ClickableButtons()) out.push_back(c.path);
    return out;
  }

  eng::Engine engine;
  std::vector<std::string> clicks;
};

// Three gestures that start or end in the wrong place must leave no click: a to b, b to a, and a
// to empty space. The tap at the end shows that none of them left the buttons stuck.
TEST_F(UiEventSystem, ClickNeedsDownAndUpOnTheSameButton) {
  GameObject* canvas = Canvas("Canvas", 0);
  UIButton* a = Button("a", canvas, {300, 300});
  Button("b", canvas, {900, 300});

  Press({300, 300});
  EXPECT_TRUE(a->pressed());
  Release({900, 300});  // slid off onto b
  EXPECT_FALSE(a->pressed());
  Press({900, 300});
  Release({300, 300});
  Press({300, 300});
  Release({1500, 900});  // onto empty space
  EXPECT_TRUE(clicks.empty());

  Tap({320, 310});
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(UiEventSystem, ImageOverAButtonBlocksItsClicks) {
  GameObject* canvas = Canvas("Canvas", 0);
  Button("under", canvas, {500, 500});
  Image("blocker", canvas, {500, 500}, {400, 400});  // later sibling: on top

  Tap({500, 500});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ClickablePaths().empty());
  EXPECT_FALSE(EventSystem::ClickByPath("Canvas/under"));
  // The blocker has no button, yet it still counts as UI under the pointer.
  EXPECT_TRUE(EventSystem::PointerOverUI());

  // An image that takes no raycasts does not block.
  canvas->Find("blocker")->GetComponent<eng::UIImage>()->raycastTarget = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});
  EXPECT_TRUE(EventSystem::ClickByPath("Canvas/under"));
}

TEST_F(UiEventSystem, HigherCanvasOrderTakesTheClickWhateverTheTreeOrder) {
  GameObject* popups = Canvas("Popups", 10);
  GameObject* hud = Canvas("Hud", 0);  // later in the tree, drawn below
  Button("close", popups, {500, 500});
  Button("pause", hud, {500, 500});
  Button("gold", hud, {1500, 500});

  Tap({500, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"close"});
  // pause is left out because close covers exactly the same rectangle on a higher canvas. The list
  // starts with the topmost canvas, not with the tree order.
  EXPECT_EQ(ClickablePaths(), (std::vector<std::string>{"Popups/close", "Hud/gold"}));
}

TEST_F(UiEventSystem, ChildGraphicsClickTheirButtonAndPartlyCoveredButtonsStayListed) {
  GameObject* canvas = Canvas("Canvas", 0);
  UIButton* buy = Button("buBuy", canvas, {500, 500}, {400, 100});
  // The position counts from the button's corner here, so the tap below asks the icon for its real
  // centre.
  GameObject* icon = Image("icon", &buy->gameObject(), {400, 500}, {50, 50});
  GameObject* label = engine.CreateObject("txt", &buy->gameObject());
  // Stretched over the whole button, so the tap at (650, 500) meets the text first and has to be
  // passed up to the button.
  label->AddComponent<eng::RectTransform>()->Stretch();
  label->AddComponent<eng::UIText>()->text = "Buy";
  Image("halfCover", canvas, {400, 500}, {200, 200});  // covers the left half

  Tap({650, 500});
  EXPECT_EQ(clicks, std::vector<std::string>{"buBuy"});
  auto listed = EventSystem::ClickableButtons();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, "Canvas/buBuy");
  // The button spans x 300..700 and the cover hides 300..500, so the button's own centre, on the
  // cover's edge, is not good enough.
  EXPECT_GT(listed[0].point.x, 500) << "the point offered must be reachable";

  canvas->Find("halfCover")->SetActive(false);
  Tap(icon->GetComponent<eng::RectTransform>()->screenRect().center());
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiEventSystem, InactiveOrNonInteractableButtonsAreNotClickable) {
  GameObject* canvas = Canvas("Canvas", 0);
  UIButton* off = Button("off", canvas, {300, 300});
  UIButton* hidden = Button("hidden", canvas, {900, 300});
  off->interactable(false);
  hidden->gameObject().SetActive(false);

  Tap({300, 300});
  Tap({900, 300});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ClickablePaths().empty());
  EXPECT_FALSE(EventSystem::ClickByPath("Canvas/off"));
  EXPECT_FALSE(EventSystem::ClickByPath("Canvas/hidden"));
  EXPECT_FALSE(EventSystem::ClickByPath("Canvas/nothing"));
  // Calling the button directly must be refused as well, not only clicks that come through the
  // event system.
  EXPECT_FALSE(off->Click());
}

TEST_F(UiEventSystem, PressedAndDisabledStatesTintTheTargetGraphic) {
  GameObject* canvas = Canvas("Canvas", 0);
  UIButton* b = Button("b", canvas, {300, 300});
  auto* image = b->gameObject().GetComponent<eng::UIImage>();
  b->pressedColor = eng::Color{0.5f, 0.5f, 0.5f, 1};
  b->disabledColor = eng::Color{1, 1, 1, 0.25f};

  Press({300, 300});
  EXPECT_EQ(image->tint, b->pressedColor);
  Release({300, 300});
  EXPECT_EQ(image->tint, b->normalColor);
  b->interactable(false);
  // The tint changes as soon as the property is set, with no frame processed in between.
  EXPECT_EQ(image->tint, b->disabledColor);
}

TEST_F(UiEventSystem, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
  GameObject* canvas = Canvas("Canvas", 0);
  GameObject* view = Image("Scroll", canvas, {960, 540}, {400, 400});  // x 760..1160
  auto* sv = view->AddComponent<eng::ScrollView>();
  sv->horizontal = true;
  sv->vertical = false;
  GameObject* content = engine.CreateObject("Content", view);
  auto* crt = content->AddComponent<eng::RectTransform>();
  // Anchor and pivot at the left middle put the content's left edge on the viewport's at x = 760,
  // so scrolling starts at 0.
  crt->anchorMin = crt->anchorMax = crt->pivot = {0, 0.5f};
  crt->sizeDelta = {1200, 400};  // 800 units more than the viewport
  sv->content = crt;
  Button("level1", content, {0, 0});  // placed below
  auto* l1 = content->Find("level1")->GetComponent<eng::RectTransform>();
  // Moves the anchor to the content's left edge, so level1 is centred at 760 + 100 = 860 and
  // level9 at 760 + 1100 = 1860, beyond the viewport's right edge at 1160.
  l1->anchorMin = l1->anchorMax = {0, 0.5f};
  l1->anchoredPosition = {100, 0};
  Button("level9", content, {0, 0});
  auto* l9 = content->Find("level9")->GetComponent<eng::RectTransform>();
  l9->anchorMin = l9->anchorMax = {0, 0.5f};
  l9->anchoredPosition = {1100, 0};  // outside the viewport until scrolled

  EXPECT_FLOAT_EQ(sv->horizontalNormalizedPosition(), 0);
  EXPECT_EQ(ClickablePaths(), std::vector<std::string>{"Canvas/Scroll/Content/level1"});
  Tap({1100, 540});  // level9 lies here but is clipped away: the viewport takes the tap
  EXPECT_TRUE(clicks.empty());

  Press({860, 540});  // on level1
  Move({660, 540});
  Move({460, 540});
  Release({460, 540});
  EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
  // The pointer moved 400 px to the left out of a scroll range of 1200 - 400 = 800.
  EXPECT_NEAR(sv->horizontalNormalizedPosition(), 400 / 800.f, 1e-4f);

  Press({860, 540});
  Move({-2000, 540});  // far past the end: clamped
  Release({-2000, 540});
  EXPECT_FLOAT_EQ(sv->horizontalNormalizedPosition(), 1);
  // At the end the content has moved 800 to the left, which puts level9 at 1060, inside the
  // viewport, and level1 at 60, outside it.
  EXPECT_EQ(ClickablePaths(), std::vector<std::string>{"Canvas/Scroll/Content/level9"});

  sv->horizontalNormalizedPosition(0);
  EXPECT_NEAR(crt->rect().x, 760, 1e-3f);

  // The wheel scrolls the view under the pointer, a line at a time, and nothing elsewhere.
  Wheel({960, 540}, -2);
  // Negative lines scroll towards the end, each by kWheelStep units of the 800 range.
  EXPECT_NEAR(sv->horizontalNormalizedPosition(), 2 * eng::ScrollView::kWheelStep / 800.f, 1e-4f);
  Wheel({100, 100}, -2);
  EXPECT_NEAR(sv->horizontalNormalizedPosition(), 2 * eng::ScrollView::kWheelStep / 800.f, 1e-4f);
  // Far more lines than needed to get back, so the position must stop at 0.
  Wheel({960, 540}, 50);
  EXPECT_FLOAT_EQ(sv->horizontalNormalizedPosition(), 0);
}

}  // namespace

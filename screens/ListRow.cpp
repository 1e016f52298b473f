/*
 * Lays out a list row from a Look and reports the rows on screen to the automation state. Build
 * creates only the parts the Look asks for, so the value, button and cover references can be
 * empty, and the setters do nothing for a missing part. Awake and OnDestroy keep a shared list of
 * live rows, registering the "rows" state with the first and removing it with the last. When the
 * state is read, VisibleRows filters that list and Describe turns each remaining row into JSON.
 */
#include "screens/ListRow.h"

#include <algorithm>

#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "screens/MenuKit.h"
#include "ui/UiLayout.h"

ListRow& ListRow::Build(eng::GameObject& row, const Look& look) {
  UiLayout::Panel("imaBody", &row, UiLayout::Fill(), UiLayout::kPanel);
  const bool button = !look.action.empty();
  // Space kept free at the right edge: the button takes 24 + 250 = 274 units, so 300 leaves a gap
  // of 26.
  const float right = button ? 300 : 40;
  auto* icon = UiLayout::Image("imaIcon", &row,
                               {.anchorMin = {0, 0.5f},
                                .anchorMax = {0, 0.5f},
                                .position = {24, 0},
                                .size = {110, 110},
                                .pivot = {0, 0.5f}},
                               look.icon);
  const float textLeft = 160, valueWidth = look.value.empty() ? 0 : 220;
  auto text = [&](const std::string& name, const std::string& s, float y, float h, float size,
                  eng::Color colour, bool bold) {
    // The anchors span the row, so the negative width takes off both margins and the position
    // shifts the centre to suit. In a row 1000 wide with a button and a value, the width is 1000 -
    // 680 = 320 and the centre 500 - 180 = 320, so the text runs from 160 to 480.
    eng::UIText* t = UiLayout::Text(name, &row,
                                    {.anchorMin = {0, 0.5f},
                                     .anchorMax = {1, 0.5f},
                                     .position = {(textLeft - right - valueWidth) / 2, y},
                                     .size = {-(textLeft + right + valueWidth), h}},
                                    s, size, colour, bold);
    t->alignment = eng::UIText::HAlign::left;
    return t;
  };
  auto* title = text("txtTitle", look.title, 26, 56, 40, UiLayout::kTitle, true);
  auto* detail = text("txtDetail", look.detail, -30, 60, 28, UiLayout::kText, false);
  eng::UIText* value = nullptr;
  if (!look.value.empty())
    value = UiLayout::Text("txtValue", &row,
                           {.anchorMin = {1, 0.5f},
                            .anchorMax = {1, 0.5f},
                            .position = {-right - 10, 0},
                            .size = {valueWidth, 70},
                            .pivot = {1, 0.5f}},
                           look.value, 40, UiLayout::kText);
  auto* self = row.AddComponent<ListRow>();
  self->imaIcon = icon;
  self->txtTitle = title;
  self->txtDetail = detail;
  self->txtValue = value;
  if (button) {
    eng::UIButton* b = MenuKit::Button("buAction", &row,
                                       {.anchorMin = {1, 0.5f},
                                        .anchorMax = {1, 0.5f},
                                        .position = {-24, 0},
                                        .size = {250, 104},
                                        .pivot = {1, 0.5f}},
                                       look.action, look.actionIcon);
    self->buAction = b;
    // SetAction writes to this label later; the lookup relies on MenuKit::Button naming it
    // txtLabel.
    self->txtAction = b->gameObject().Find("txtLabel")->GetComponent<eng::UIText>();
  }
  if (look.lockable) {
    eng::UIImage* cover =
        UiLayout::Panel("objLock", &row, UiLayout::Fill(), eng::Color::Rgb(12, 14, 12, 185));
    cover->raycastTarget = true;  // a covered row cannot be pressed
    // The button's left edge is 24 + 250 from the right; 70 more puts the 96 wide lock 22 units
    // clear of it.
    UiLayout::Image("imaLock", &cover->gameObject(),
                    {.anchorMin = {1, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .position = {-24 - 250 - 70, 0},
                     .size = {96, 96}},
                    {"ui/lock.svg"});
    cover->gameObject().SetActive(false);
    self->objLock = &cover->gameObject();
  }
  return *self;
}

void ListRow::SetAction(const std::string& label) {
  if (eng::UIText* t = txtAction.get()) t->text = label;
}

void ListRow::SetDimmed(bool dimmed) {
  if (eng::UIButton* b = buAction.get()) ButtonLook::Of(*b).dimmed = dimmed;
}

void ListRow::SetLocked(bool locked) {
  if (eng::GameObject* g = objLock.get()) g->SetActive(locked);
}

nlohmann::json ListRow::Describe() const {
  auto read = [](const eng::Ref<eng::UIText>& t) { return t ? t->text : std::string(); };
  nlohmann::json j{
      {"row", gameObject().name}, {"title", read(txtTitle)}, {"detail", read(txtDetail)}};
  // The value, button and lock keys appear only when the row has that part, so a reader must test
  // for them.
  if (txtValue) j["value"] = txtValue->text;
  if (buAction) {
    j["button"] = read(txtAction);
    j["at"] = MenuKit::TapPoint(buAction->gameObject());
    j["dimmed"] = ButtonLook::Of(*buAction).dimmed;
  }
  // This also needs the parents to be active, so a locked row in a hidden list reports false.
  if (objLock) j["locked"] = objLock->activeInHierarchy();
  // IapGemTrackUI adds this ribbon to the row object itself and deactivates it when there is no
  // sale, so it has no field here.
  if (const eng::GameObject* sale = gameObject().Find("objSaleOff"); sale && sale->activeSelf())
    if (const eng::GameObject* t = sale->Find("txtSaleOff"))
      j["sale"] = t->GetComponent<eng::UIText>()->text;
  return j;
}

// A function-local static is created on first use, so the list exists whichever row wakes first.
std::vector<eng::Ref<ListRow>>& ListRow::Live() {
  static std::vector<eng::Ref<ListRow>> rows;
  return rows;
}

nlohmann::json ListRow::VisibleRows() {
  nlohmann::json out = nlohmann::json::array();
  const eng::Rect screen{0, 0, float(eng::Screen::width()), float(eng::Screen::height())};
  for (auto& r : Live()) {
    ListRow* row = r.get();
    if (!row || !row->gameObject().activeInHierarchy()) continue;
    auto* rt = row->gameObject().GetComponent<eng::RectTransform>();
    if (!rt) continue;
    // At least half of the row inside its viewport and the screen.
    const eng::Rect all = rt->screenRect();
    std::optional<eng::Rect> seen = eng::ScrollView::ClipAbove(row->gameObject());
    // With no clipping rectangle from above, the screen alone is the limit.
    eng::Rect area = seen ? *seen : screen;
    const float x0 = std::max({all.x, area.x, 0.f}),
                x1 = std::min({all.x + all.w, area.x + area.w, screen.w});
    const float y0 = std::max({all.y, area.y, 0.f}),
                y1 = std::min({all.y + all.h, area.y + area.h, screen.h});
    // The sides are tested first because two negative ones would multiply to a positive area. A
    // row of 1000 by 150 needs 75000 in view: 80 units of its height pass, 70 do not.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < 0.5f * all.w * all.h) continue;
    out.push_back(row->Describe());
  }
  return out;
}

void ListRow::Awake() {
  auto& live = Live();
  // Dead references go first, so that an empty list means no live row and the state is registered
  // again for a new set of rows.
  std::erase_if(live, [](const eng::Ref<ListRow>& r) { return !r; });
  if (live.empty()) eng::Automation::AddState("rows", [] { return VisibleRows(); });
  live.emplace_back(this);
}

void ListRow::OnDestroy() {
  auto& live = Live();
  // Drops this row together with dead references, which would otherwise keep the list from
  // becoming empty and the state from being removed.
  std::erase_if(live, [this](const eng::Ref<ListRow>& r) { return !r || r.get() == this; });
  if (live.empty()) eng::Automation::RemoveState("rows");
}

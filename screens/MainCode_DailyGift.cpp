/*
 * Shows the daily gifts as a paged calendar and lets the player collect those that are ready.
 * Build creates the rows and stores them in LIST_TRACK; Open then sizes tracks_ to match, wires
 * the buttons and shows a page. ShowPage binds rows to gifts through DailyGiftTrack, whose Clicked
 * collects a gift and redraws its row. Open must come after Build and before ShowPage, because
 * tracks_ and LIST_TRACK share their indexes.
 */
#include "screens/MainCode_DailyGift.h"

#include <algorithm>

#include "data/DailyGiftData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "screens/ScreenScene.h"
#include "services/TheFirebaseManager.h"
#include "ui/UiLayout.h"

namespace {

constexpr int kRows = 7;
constexpr eng::Color kReady = eng::Color::Rgb(255, 210, 63);

// Zero without a unit manager, which ShowPage relies on to hide the rows instead of reading gifts.
int GiftCount() {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  return units ? units->thisDailyGiftDataManager.iTotal() : 0;
}

// Gives null when the row has too few children or the child lacks the component, so callers test
// the result.
template <class T>
T* Part(eng::GameObject& row, size_t i) {
  return i < row.childCount() ? row.child(i)->GetComponent<T>() : nullptr;
}

}  // namespace

// The zero-based last page, rounding up: 30 gifts in 7 rows give 36 / 7 = 5 pages, so 4. No gifts
// still count as one page, so the result is never negative and ShowPage can clamp to it.
int MainCode_DailyGift::LastPage(int gifts, int rows) {
  // Guards the division below when there are no rows.
  if (rows <= 0) return 0;
  const int pages = std::max(1, (gifts + rows - 1) / rows);
  return pages - 1;
}

// ---- one row ----

void MainCode_DailyGift::DailyGiftTrack::Init(eng::GameObject& _row, const DailyGiftData* _gift) {
  thisTran = &_row;
  // These indexes must match the order in which Build adds the children; a new child put among
  // them would bind the wrong parts.
  txtDailyTitle = Part<eng::UIText>(_row, 0);
  imaIcon = Part<eng::UIImage>(_row, 1);
  buGet = Part<eng::UIButton>(_row, 2);
  if (buGet)
    if (eng::GameObject* label = buGet->gameObject().Find("txtLabel"))
      txtGet = label->GetComponent<eng::UIText>();
  objReady = _row.childCount() > 3 ? _row.child(3) : nullptr;
  txtValueToAdd = Part<eng::UIText>(_row, 5);
  objLock = _row.childCount() > 6 ? _row.child(6) : nullptr;
  DATA(_gift);
}

// Binds the gift and draws it. Null clears the binding but leaves the old texts in place, and
// State then reports the row as not shown.
void MainCode_DailyGift::DailyGiftTrack::DATA(const DailyGiftData* value) {
  _data = value;
  if (!value) return;
  if (imaIcon)
    if (const eng::SpritePath* icon = value->sprIcon()) imaIcon->sprite = *icon;
  if (txtDailyTitle) txtDailyTitle->text = "DAY " + std::to_string(value->iIndexDay);
  if (txtValueToAdd) txtValueToAdd->text = "+" + std::to_string(value->iValueToAdd());
  // The description label has no field of its own, so it is looked up by position on each redraw.
  if (auto* what = thisTran && thisTran->childCount() > 4
                       ? thisTran->child(4)->GetComponent<eng::UIText>()
                       : nullptr)
    what->text = value->strContent;
  // The lock needs both flags false, so a day already received shows no lock even when it is no
  // longer ready.
  const bool received = value->isRecived(), ready = value->isReadyToGet();
  if (objReady) objReady->SetActive(ready);
  if (objLock) objLock->SetActive(!ready && !received);
  if (txtGet) txtGet->text = received ? "RECIVED" : "GET";
  if (buGet) ScreenScene::Tint(*buGet, ready);
}

void MainCode_DailyGift::DailyGiftTrack::Clicked() {
  if (!_data) return;
  if (_data->isRecived()) {
    MenuKit::PlayClick();
    return;
  }
  // A waiting day ignores the tap without a sound, while a received one still clicks.
  if (!_data->isReadyToGet()) return;
  MenuKit::PlayClick();
  _data->Get();
  // Asks again after Get, so analytics logs the gift only once it counts as received.
  if (_data->isRecived())
    if (TheFirebaseManager* analytics = TheFirebaseManager::GetInstance())
      analytics->LogDailyGift(_data->iIndexDay);
  // Binding the same gift again redraws the button, ring and lock from its new state.
  DATA(_data);
}

nlohmann::json MainCode_DailyGift::DailyGiftTrack::State() const {
  // Rows past the last gift are switched off but keep their old binding, so the active flag is
  // tested too.
  if (!_data || !thisTran || !thisTran->activeSelf()) return {{"shown", false}};
  return {{"shown", true},
          {"day", txtDailyTitle ? txtDailyTitle->text : ""},
          {"gift", _data->strContent},
          {"value", txtValueToAdd ? txtValueToAdd->text : ""},
          {"ready", objReady && objReady->activeSelf()},
          {"locked", objLock && objLock->activeSelf()},
          {"button", txtGet ? txtGet->text : ""}};
}

// ---- the controller ----

void MainCode_DailyGift::ShowPage(int _page) {
  // Clamping keeps a page index set before Open within the pages that exist.
  iIndexOfPage = std::clamp(_page, 0, iMaxNumberOfPage);
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const int gifts = GiftCount(), rows = int(LIST_TRACK.size());
  for (int i = 0; i < rows; ++i) {
    eng::GameObject* row = LIST_TRACK[size_t(i)].get();
    if (!row) continue;
    // On page 2 with 7 rows, row 3 shows gift 3 + 2 * 7 = 17, counted from 0.
    const int index = i + iIndexOfPage * rows;
    const bool shown = index < gifts;
    row->SetActive(shown);
    // No test of units is needed: without a manager the gift count is 0, so shown is false.
    if (shown) tracks_[size_t(i)].Init(*row, units->thisDailyGiftDataManager.Get(index));
  }
  if (txtPage)
    txtPage->text =
        "PAGE " + std::to_string(iIndexOfPage + 1) + "/" + std::to_string(iMaxNumberOfPage + 1);
}

void MainCode_DailyGift::Open() {
  iMaxNumberOfPage = LastPage(GiftCount(), int(LIST_TRACK.size()));
  // The row listeners index into tracks_, so it gets one entry per row before they can fire.
  // Listeners are added, not replaced, so a second Open would make each tap act twice.
  tracks_.assign(LIST_TRACK.size(), {});
  // One listener per row, reading the row's binding when clicked.
  for (size_t i = 0; i < LIST_TRACK.size(); ++i)
    if (LIST_TRACK[i] && LIST_TRACK[i]->childCount() > 2)
      if (auto* bu = LIST_TRACK[i]->child(2)->GetComponent<eng::UIButton>())
        bu->onClick.Add([this, i] { tracks_[i].Clicked(); });
  if (buClose)
    buClose->onClick.Add([] {
      ScreenScene::OpenLevelSelection();
      MenuKit::PlayClick();
    });
  if (buNextPage)
    buNextPage->onClick.Add([this] {
      // Wraps before ShowPage clamps, which alone would stick at the end: with a last page of 4,
      // next leads from 4 to 0.
      ShowPage(iIndexOfPage >= iMaxNumberOfPage ? 0 : iIndexOfPage + 1);
      MenuKit::PlayClick();
    });
  if (buPrePage)
    buPrePage->onClick.Add([this] {
      ShowPage(iIndexOfPage <= 0 ? iMaxNumberOfPage : iIndexOfPage - 1);
      MenuKit::PlayClick();
    });
  ShowPage(iIndexOfPage);
}

nlohmann::json MainCode_DailyGift::State() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const DailyGiftTrack& t : tracks_) rows.push_back(t.State());
  const TheDataManager* dm = TheDataManager::GetInstance();
  // The conditional yields a temporary, which the const reference keeps alive until the function
  // ends; without a data manager it is an empty time.
  const auto& now = dm ? dm->TIME_MANAGER.CURRENT_TIME : TimeManager::TimeData{};
  return {{"page", iIndexOfPage},
          {"lastPage", iMaxNumberOfPage},
          {"date", now.datetime ? *now.datetime : ""},
          {"rows", rows}};
}

// ---- the scene ----

void MainCode_DailyGift::Build(eng::Engine& engine) {
  const auto [screen, frame] =
      Create(engine, "MainCode_DailyGift", "DAILY GIFT", eng::Color::Rgb(44, 40, 58));
  eng::GameObject* safe = frame.safe;
  // Open attaches the closing action to the frame's back button through this field.
  screen->buClose = frame.buBack;

  eng::GameObject* panel =
      &UiLayout::Panel("Calendar", safe, ScreenScene::Column(0, 1240, 180, 70))->gameObject();
  // The rows share the calendar's height, less a padding at its top and bottom and a gap
  // between rows, so a taller calendar has taller rows.
  constexpr float padding = 24, gap = 12;
  for (int i = 0; i < kRows; ++i) {
    // The middle of the row's band as a fraction of the height from the bottom: row 0 lies at
    // about 0.93, so the days run downwards.
    const float middle = 1 - (float(i) + 0.5f) / kRows;
    // In a panel 700 high each band is 100 and each row about 81. Row 0 moves down by about 21,
    // row 3 stays and row 6 moves up by about 21, which leaves 12 between rows and 24 + 6 = 30 at
    // the top and bottom.
    const UiLayout::Place slot{.anchorMin = {0.5f, middle - 0.5f / kRows},
                               .anchorMax = {0.5f, middle + 0.5f / kRows},
                               .position = {0, -padding * (1 - (2 * float(i) + 1) / kRows)},
                               .size = {1180, -(2 * padding / kRows + gap)}};
    eng::GameObject* row =
        &UiLayout::Panel("Row" + std::to_string(i), panel, slot, UiLayout::kPanelInner)
             ->gameObject();
    // Children by position: 0 title, 1 icon, 2 button, 3 ready mark, 4 what the gift is,
    // 5 amount, 6 lock cover.
    eng::UIText* title =
        UiLayout::Text("txtDailyTitle", row, UiLayout::At({0, 0.5f}, {130, 0}, {220, 70}), "", 44,
                       UiLayout::kTitle);
    title->alignment = eng::UIText::HAlign::left;
    UiLayout::Image("imaIcon", row, UiLayout::At({0, 0.5f}, {330, 0}, {80, 80}), {});
    MenuKit::Button("buGet", row, UiLayout::At({1, 0.5f}, {-150, 0}, {260, 76}), "GET");
    eng::GameObject* ready = UiLayout::Object("objReady", row, UiLayout::Fill());
    eng::UIImage* ring =
        UiLayout::Panel("imaRing", ready, UiLayout::Fill(), eng::Color::Rgb(0, 0, 0, 0));
    ring->outlineColor = kReady;
    ring->outlineWidth = 6;
    // The ring fills the row and is added after the button, so it must let taps through to GET.
    ring->raycastTarget = false;
    UiLayout::Image("imaBadge", ready, UiLayout::At({1, 1}, {-22, -18}, {48, 48}),
                    {"ui/badge.svg"});
    eng::UIText* what =
        UiLayout::Text("txtContent", row, UiLayout::At({0, 0.5f}, {720, 0}, {300, 60}), "", 32,
                       UiLayout::kText, false);
    what->alignment = eng::UIText::HAlign::left;
    eng::UIText* value =
        UiLayout::Text("txtValueToAdd", row, UiLayout::At({0, 0.5f}, {530, 0}, {260, 70}), "", 48);
    value->alignment = eng::UIText::HAlign::left;
    eng::GameObject* lock =
        &UiLayout::Panel("objLock", row, UiLayout::Fill(), eng::Color::Rgb(10, 12, 16, 150))
             ->gameObject();
    // Centred on the GET button and 4 units larger each way, so the plate hides it behind the
    // lock.
    UiLayout::Panel("imaPlate", lock, UiLayout::At({1, 0.5f}, {-150, 0}, {264, 80}),
                    UiLayout::kPanelInner);
    UiLayout::Image("imaLock", lock, UiLayout::At({1, 0.5f}, {-150, 0}, {70, 70}), {"ui/lock.svg"});
    // Pushed from top to bottom, so the list index is also the gift's offset within a page.
    screen->LIST_TRACK.push_back(row);
  }
  screen->buPrePage =
      MenuKit::IconButton("buPrePage", safe, UiLayout::At({0.5f, 0.5f}, {-720, -55}, {110, 110}),
                          {"tutorial/arrow_back.svg"});
  screen->buNextPage =
      MenuKit::IconButton("buNextPage", safe, UiLayout::At({0.5f, 0.5f}, {720, -55}, {110, 110}),
                          {"tutorial/arrow_next.svg"});
  screen->txtPage =
      UiLayout::Text("txtPage", safe, UiLayout::At({1, 1}, {-200, -70}, {320, 70}), "", 40);
}

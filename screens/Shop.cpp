/*
 * Builds the shop's tabs, lists and detail panel from the unit manager's data, after which using
 * it is mostly a matter of switching what is visible. Build makes a group per tab, fills its list
 * with a row per data item and leaves the detail panel hidden. Open shows the pop-up and then asks
 * thisGroupUIManager for a group, finding the shop through Instance. Awake also publishes the
 * current group and the open detail panel as the automation state "shop".
 */
#include "screens/Shop.h"

#include "data/IapGemData.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "data/VipData.h"
#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/GemBoard.h"
#include "screens/IapGemTrackUI.h"
#include "screens/IapPowerUpTrackUI.h"
#include "screens/MenuKit.h"
#include "screens/ScrollList.h"
#include "screens/VipTrackUI.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

namespace {
constexpr eng::Vec2 kPanel{1760, 980};
constexpr float kTabHeight = 104, kRowHeight = 150;

// A vertical list that fills its group, with rows 150 high and gaps of 18, so a row takes up 168
// units of the strip.
ScrollList& GroupList(eng::GameObject* group) {
  return ScrollList::Build("List", group, UiLayout::Fill(), false, kRowHeight, 18);
}
}  // namespace

void Shop::PowerUpInfo::Show(const PowerUpData& _data) {
  if (eng::UIImage* i = imaIcon.get()) i->sprite = _data.sprIcon;
  if (eng::UIText* t = txtContent.get()) t->text = _data.strContent;
  if (eng::UIText* t = txtName.get()) t->text = _data.strName;
  // Activated after the picture and texts are in, so the panel does not come up with the previous
  // power-up's details.
  if (eng::GameObject* p = objPopup.get()) p->SetActive(true);
  MenuKit::PlayClick();
}

void Shop::PowerUpInfo::Close() {
  if (eng::GameObject* p = objPopup.get()) p->SetActive(false);
  MenuKit::PlayBack();
}

void Shop::Open(std::string_view _group) {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::shop);
  // Instance is read after Show, so a shop that wakes during that call is already found. With no
  // shop the group request is dropped.
  if (Shop* shop = Instance.get()) shop->thisGroupUIManager.ShowUpGroup(_group);
}

void Shop::Awake() {
  // The first shop keeps the slot; a later one does not replace it while it is held.
  if (!Instance) Instance = this;
  thisGroupUIManager.Init();
  // The callback can outlive the shop, so it holds a Ref and not a bare this.
  eng::Automation::AddState("shop", [self = eng::Ref<Shop>(this)]() -> nlohmann::json {
    // Reports null when the shop is gone or not visible, so a reader can tell a closed shop from
    // an open one.
    if (!self || !self->gameObject().activeInHierarchy()) return nullptr;
    const eng::GameObject* info = self->thisPowerUpInfo.objPopup.get();
    // powerUpInfo is the name shown on the detail panel while that is open, and null otherwise.
    return {{"group", self->thisGroupUIManager.strCurrent()},
            {"powerUpInfo", info && info->activeInHierarchy()
                                ? nlohmann::json(self->thisPowerUpInfo.txtName->text)
                                : nlohmann::json(nullptr)}};
  });
}

void Shop::Start() {
  Popup::Start();
  if (eng::UIButton* b = thisPowerUpInfo.buClose.get())
    b->onClick.Add([this] { thisPowerUpInfo.Close(); });
}

void Shop::OnDestroy() {
  // A duplicate that is destroyed leaves the report in place, because Instance refers to another
  // shop.
  if (Instance.get() == this) eng::Automation::RemoveState("shop");
}

Popup* Shop::Build(eng::GameObject& root) {
  auto [shop, frame] = PopupFrame::Create<Shop>(root, TheUIManager::POP_UP::shop, "SHOP", kPanel);

  // Title on the left of the top bar, the three boards on its right.
  if (auto* rt = frame.txtTitle->gameObject().GetComponent<eng::RectTransform>()) {
    // Brings the right anchor to the left edge, which leaves the rest of the bar to the boards.
    rt->anchorMax = {0, 1};
    rt->sizeDelta.x = 420;
    rt->anchoredPosition.x = 260;
  }
  const TheEnumManager::KIND_OF_GEM kinds[] = {TheEnumManager::KIND_OF_GEM::gold,
                                               TheEnumManager::KIND_OF_GEM::gem,
                                               TheEnumManager::KIND_OF_GEM::energy};
  // The boards sit at -1180, -850 and -520 from the right edge, in the order of kinds. At 290 wide
  // and a step of 330 they are 40 apart.
  for (int i = 0; i < 3; ++i)
    GemBoard::Build(
        std::string("GemBoard_") + std::string(eng::EnumName(kinds[i])), frame.panel,
        UiLayout::At({1, 1}, {-1180 + 330.f * i, -PopupFrame::kTitleHeight / 2}, {290, 84}),
        kinds[i]);

  // Tabs along the top of the content, the groups' lists below them.
  eng::GameObject* content = frame.content;
  eng::GameObject* tabs = UiLayout::Object("Tabs", content,
                                           {.anchorMin = {0, 1},
                                            .anchorMax = {1, 1},
                                            .position = {0, -kTabHeight / 2 - 14},
                                            .size = {-40, kTabHeight}});
  // Makes room for the tab strip, which takes 14 to 118 below the content's top. The centre is at
  // -66 and the height is cut by 152, so the groups begin 142 below the top and end 10 above the
  // bottom.
  eng::GameObject* groups = UiLayout::Object("Groups", content,
                                             {.anchorMin = {0, 0},
                                              .anchorMax = {1, 1},
                                              .position = {0, -(kTabHeight + 28) / 2},
                                              .size = {-20, -(kTabHeight + 28) - 20}});
  struct Tab {
    std::string_view id;
    const char* caption;
  };
  // The ids are the keys for Get below and for the _group passed to Open, so both must use these
  // constants.
  const Tab kTabs[] = {{GOLD, "GOLD"}, {GEM, "GEMS"}, {POWER_UP, "POWER-UPS"}, {VIP, "VIP"}};
  // A step of 344 puts the tabs at 0, 344, 688 and 1032, and the last one ends at 1352.
  constexpr float tabWidth = 320, tabGap = 24;
  for (int i = 0; i < 4; ++i)
    shop->thisGroupUIManager.Add(std::string(kTabs[i].id), kTabs[i].caption, tabs,
                                 {.anchorMin = {0, 0.5f},
                                  .anchorMax = {0, 0.5f},
                                  .position = {float(i) * (tabWidth + tabGap), 0},
                                  .size = {tabWidth, kTabHeight - 10},
                                  .pivot = {0, 0.5f}},
                                 groups);

  const TheUnitManager* um = TheUnitManager::GetInstance();
  // Without a unit manager the tabs and groups still exist but hold no lists. Rows are made just
  // here, so items added to the data later get no row.
  if (um) {
    // Must follow the tab loop: the result of Get is dereferenced at once, and the loop is what
    // added these ids.
    ScrollList& gold = GroupList(shop->thisGroupUIManager.Get(GOLD)->objGroup.get());
    ScrollList& gem = GroupList(shop->thisGroupUIManager.Get(GEM)->objGroup.get());
    for (const IapGemData* d : um->thisIapDataManager.LIST_ITEM) {
      // Two lists share one data source: gold packages go to the gold tab and whatever is not gold
      // goes to the gem tab.
      const bool isGold = d->eKindOfGem == TheEnumManager::KIND_OF_GEM::gold;
      ScrollList& list = isGold ? gold : gem;
      // AddRow gives null when the list has no strip; these lists were built just above, so the
      // result is dereferenced directly. The row name joins kind and pack, which keeps packs of
      // the two kinds apart.
      IapGemTrackUI::Build(*list.AddRow(std::string(eng::EnumName(d->eKindOfGem)) + "_" +
                                        std::string(eng::EnumName(d->ePack))),
                           *d);
    }
    ScrollList& powerUps = GroupList(shop->thisGroupUIManager.Get(POWER_UP)->objGroup.get());
    for (const PowerUpData* d : um->thisPowerUpManager.LIST_POWER_UP_DATA)
      IapPowerUpTrackUI::Build(*powerUps.AddRow(std::string(eng::EnumName(d->ePowerUp))), *d,
                               *shop);
    ScrollList& vips = GroupList(shop->thisGroupUIManager.Get(VIP)->objGroup.get());
    for (const VipData* d : um->thisVIPDataManager.LIST_ITEM)
      VipTrackUI::Build(*vips.AddRow(std::string(eng::EnumName(d->eVip))), *d);
  }

  // The power-up detail panel, over the lists.
  eng::GameObject* info = UiLayout::Object("PowerUpInfo", frame.panel, UiLayout::Fill());
  // The parent is the whole panel and not the content area, so the backdrop covers the title bar
  // and tabs too.
  UiLayout::Backdrop(info, eng::Color::Rgb(8, 12, 10, 150));
  // The picture on the left; name and description in a column beside it, read from the top;
  // the close button under both.
  eng::GameObject* card =
      &UiLayout::Panel("Card", info, UiLayout::At({0.5f, 0.5f}, {0, -40}, {1000, 600}))
           ->gameObject();
  shop->thisPowerUpInfo.objPopup = info;
  shop->thisPowerUpInfo.imaIcon =
      UiLayout::Image("imaIcon", card, UiLayout::At({0, 1}, {170, -250}, {220, 220}), {});
  // Stretches with the card less 420 and shifts right by 170. On the 1000 wide card that is a
  // column 580 wide from 380 to 960, clear of the picture, which ends at 280.
  const auto column = [](float y, float height) {
    return UiLayout::Place{
        .anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {170, y}, .size = {-420, height}};
  };
  eng::UIText* name = UiLayout::Text("txtName", card, column(-90, 90), "", 60, UiLayout::kTitle);
  name->alignment = eng::UIText::HAlign::left;
  shop->thisPowerUpInfo.txtName = name;
  // Runs from 160 to 430 below the card's top, between the name, which ends at 135, and the close
  // button, which begins at 465. A taller body would run into one of them.
  eng::UIText* body =
      UiLayout::Text("txtContent", card, column(-295, 270), "", 36, UiLayout::kText, false);
  body->alignment = eng::UIText::HAlign::left;
  body->verticalAlignment = eng::UIText::VAlign::top;
  shop->thisPowerUpInfo.txtContent = body;
  shop->thisPowerUpInfo.buClose = MenuKit::Button(
      "buClose", card, UiLayout::At({0.5f, 0}, {0, 80}, {320, 110}), "CLOSE", {}, UiLayout::kPanel);
  info->SetActive(false);
  return shop;
}

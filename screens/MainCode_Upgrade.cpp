/*
 * Builds and drives the screen where earned stars are committed to upgrades. Build lays out the
 * objects and fills the references, Open then binds records to buttons and attaches the click
 * handlers, and a tap on an upgrade hands its record to the board, whose two buttons switch it on
 * or off. Each switch ends by redrawing the board and the star totals, since nothing here watches
 * the data for changes. Records come from TheUnitManager and earned stars from TheDataManager; a
 * missing manager reads as null or zero.
 */
#include "screens/MainCode_Upgrade.h"

#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/UpgradeData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "screens/ScreenScene.h"
#include "ui/UiLayout.h"

namespace {

using STAR = TheEnumManager::STAR;

const TheUnitManager* Units() {
  return TheUnitManager::GetInstance();
}

// Points into the manager's own player data, so it is fetched again for each use and not kept.
// Null while there is no manager.
const ThePlayerData::LevelStarManager* Stars() {
  const TheDataManager* dm = TheDataManager::GetInstance();
  return dm ? &dm->PLAYER_DATA.thisLevelStarManager : nullptr;
}

// Without a manager nothing counts as in use, so the subtraction in IsEnoughtStarToUpgrade then
// leaves all earned stars free.
int InUse(STAR star) {
  const TheUnitManager* units = Units();
  return units ? units->thisUpgradeDataManager.GetTotalActivedStar(star) : 0;
}

const eng::SpritePath* StarSprite(STAR star) {
  const TheUnitManager* units = Units();
  return units ? units->thisStartSpriteManager.Get(star) : nullptr;
}

MainCode_Upgrade* Screen() {
  return MainCode_Upgrade::GetInstance();
}

}  // namespace

int MainCode_Upgrade::iTotalWhiteStarInUsed() const {
  return InUse(STAR::white);
}
int MainCode_Upgrade::iTotalBlueStarInUsed() const {
  return InUse(STAR::blue);
}
int MainCode_Upgrade::iTotalYellowStarInUsed() const {
  return InUse(STAR::yellow);
}
int MainCode_Upgrade::iTotalWhiteStar() const {
  return Stars() ? Stars()->iTotalWhiteStar() : 0;
}
int MainCode_Upgrade::iTotalBlueStar() const {
  return Stars() ? Stars()->iTotalBlueStar() : 0;
}
int MainCode_Upgrade::iTotalYellowStar() const {
  return Stars() ? Stars()->iTotalYellowStar() : 0;
}

// Free stars are earned minus in use. With 10 earned and 7 in use, a price of 3 passes and a price
// of 4 does not. Both numbers are asked for at each call, so no separate balance has to be kept in
// step.
bool MainCode_Upgrade::IsEnoughtStarToUpgrade(STAR _star, int _starRequets) const {
  switch (_star) {
    case STAR::white:
      return iTotalWhiteStar() - iTotalWhiteStarInUsed() >= _starRequets;
    case STAR::blue:
      return iTotalBlueStar() - iTotalBlueStarInUsed() >= _starRequets;
    case STAR::yellow:
      return iTotalYellowStar() - iTotalYellowStarInUsed() >= _starRequets;
  }
  // Reached only for a star kind other than the three above, which has no limit here.
  return true;
}

// Writes used before earned, so 7 committed out of 10 reads "7/10". Has to be called after a
// change to the committed stars, or the labels stay at the old numbers.
void MainCode_Upgrade::UpdateUiStatus() {
  const auto label = [](int used, int earned) {
    return std::to_string(used) + "/" + std::to_string(earned);
  };
  if (txtStarWhite) txtStarWhite->text = label(iTotalWhiteStarInUsed(), iTotalWhiteStar());
  if (txtStarBlue) txtStarBlue->text = label(iTotalBlueStarInUsed(), iTotalBlueStar());
  if (txtStarYellow) txtStarYellow->text = label(iTotalYellowStarInUsed(), iTotalYellowStar());
}

// ---- the upgrade buttons ----

void MainCode_Upgrade::UpgradeButtonManager::Init() {
  const TheUnitManager* units = Units();
  // The index is both the button's place and the record's number. A button without a record is
  // hidden and gets no UnitButton, so LIST_UNIT_BUTTON can be shorter than LIST_BUTTON and the
  // same index may mean different upgrades in the two.
  for (size_t i = 0; i < LIST_BUTTON.size(); ++i) {
    const UpgradeData* data = units ? units->thisUpgradeDataManager.Get(int(i)) : nullptr;
    // Tested before the record, because the branch below uses the button to hide it.
    if (!LIST_BUTTON[i]) continue;
    if (!data) {
      LIST_BUTTON[i]->gameObject().SetActive(false);
      continue;
    }
    LIST_UNIT_BUTTON.emplace_back().Init(LIST_BUTTON[i].get(), data);
  }
}

// Both pointers are dereferenced unchecked, so neither may be null; the manager's Init passes on
// only pairs that have got through its tests.
void MainCode_Upgrade::UpgradeButtonManager::UnitButton::Init(eng::UIButton* _bu,
                                                              const UpgradeData* _data) {
  buUpgrade = _bu;
  thisData = _data;
  eng::GameObject& g = _bu->gameObject();
  if (auto* image = g.GetComponent<eng::UIImage>()) image->sprite = _data->sprIcon;
  // With fewer than two children both references stay empty, and the lines below skip the star and
  // its price.
  if (g.childCount() > 1) {
    txtStar = g.child(0)->GetComponent<eng::UIText>();
    imaStar = g.child(1)->GetComponent<eng::UIImage>();
  }
  // Captures the record and not this UnitButton, which lives in a vector and may move when the
  // next one is added. The screen is looked up at the time of the click for the same reason:
  // nothing stored here can go stale.
  _bu->onClick.Add([_data] {
    if (MainCode_Upgrade* screen = Screen()) {
      screen->thisInfoBoard.DATA(_data);
      MenuKit::PlayClick();
    }
  });
  if (const eng::SpritePath* star = StarSprite(_data->eKindOfStar))
    if (imaStar) imaStar->sprite = *star;
  if (txtStar) txtStar->text = std::to_string(_data->iStarRequest);
}

void MainCode_Upgrade::UpgradeButtonManager::UnitButton::Clicked() const {
  if (buUpgrade) buUpgrade->Click();
}

// ---- the board ----

void MainCode_Upgrade::InfoBoard::DATA(const UpgradeData* value) {
  // Null clears the selection but leaves the last texts and pictures standing. Upgrade and Reset
  // then do nothing beyond the click sound.
  thisData = value;
  if (!value) return;
  if (txtName) txtName->text = value->strName;
  if (txtContent) txtContent->text = value->strContent;
  if (txtStar) txtStar->text = std::to_string(value->iStarRequest);
  if (imaIcon) imaIcon->sprite = value->sprIcon;
  if (const eng::SpritePath* star = StarSprite(value->eKindOfStar))
    if (imaStar) imaStar->sprite = *star;
  // The two buttons are opposites: an active record lights reset and greys upgrade, an inactive
  // one the reverse. A lit upgrade button says only that the record is off, not that the stars
  // suffice; Upgrade checks that itself.
  const bool on = value->isActived();
  if (buUpgrade) ScreenScene::Tint(*buUpgrade, !on);
  if (buReset) ScreenScene::Tint(*buReset, on);
}

// The handlers capture this, so the board must keep its address while they can run; it does as a
// plain member of the screen. Each call adds handlers again, so one call per board is enough.
void MainCode_Upgrade::InfoBoard::Init() {
  if (buUpgrade) buUpgrade->onClick.Add([this] { Upgrade(); });
  if (buReset) buReset->onClick.Add([this] { Reset(); });
}

void MainCode_Upgrade::InfoBoard::Upgrade() {
  MenuKit::PlayClick();
  MainCode_Upgrade* screen = Screen();
  // A refused tap has already played its sound. The active check comes before the price, because
  // an active record's stars are already in use and must not be asked for twice.
  if (!thisData || !screen || thisData->isActived()) return;
  if (!screen->IsEnoughtStarToUpgrade(thisData->eKindOfStar, thisData->iStarRequest)) return;
  // The record is switched first, so that the board and the totals below read the new state.
  thisData->Active();
  DATA(thisData);
  screen->UpdateUiStatus();
}

void MainCode_Upgrade::InfoBoard::Reset() {
  MenuKit::PlayClick();
  MainCode_Upgrade* screen = Screen();
  // No star check is needed here: switching off only gives stars back. A record that is already
  // off is left alone.
  if (!thisData || !screen || !thisData->isActived()) return;
  thisData->Reset();
  DATA(thisData);
  screen->UpdateUiStatus();
}

// ---- the controller ----

void MainCode_Upgrade::Open() {
  // Relies on the references that Build fills. A null button is skipped without a message, and its
  // handler is then never attached.
  thisUpgradeButtonManager.Init();
  thisInfoBoard.Init();
  if (buBack)
    buBack->onClick.Add([] {
      ScreenScene::OpenLevelSelection();
      MenuKit::PlayClick();
    });
  UpdateUiStatus();
}

// Reports the texts as they stand on the screen, so a script sees what the player sees. A missing
// text gives an empty string, while the upgrade, its name, colour and on flag come from the
// record.
nlohmann::json MainCode_Upgrade::State() const {
  nlohmann::json s;
  s["stars"] = {{"white", txtStarWhite ? txtStarWhite->text : ""},
                {"blue", txtStarBlue ? txtStarBlue->text : ""},
                {"yellow", txtStarYellow ? txtStarYellow->text : ""}};
  nlohmann::json rows = nlohmann::json::array();
  // The record needs no null check, since the manager's Init adds an entry only when it has found
  // one.
  for (const auto& b : thisUpgradeButtonManager.LIST_UNIT_BUTTON)
    rows.push_back({{"upgrade", eng::EnumName(b.DATA()->eUpgrade)},
                    {"name", b.DATA()->strName},
                    {"star", eng::EnumName(b.DATA()->eKindOfStar)},
                    {"request", b.txtStar ? b.txtStar->text : ""},
                    {"on", b.DATA()->isActived()}});
  s["upgrades"] = rows;
  const InfoBoard& board = thisInfoBoard;
  // Until the first tap the board has no record, so this is empty while name and content still
  // hold the opening texts from Build.
  s["board"] = {{"upgrade", board.DATA() ? std::string(eng::EnumName(board.DATA()->eUpgrade)) : ""},
                {"name", board.txtName ? board.txtName->text : ""},
                {"content", board.txtContent ? board.txtContent->text : ""},
                {"star", board.txtStar ? board.txtStar->text : ""},
                {"upgradeLit", ScreenScene::Lit(board.buUpgrade.get())},
                {"resetLit", ScreenScene::Lit(board.buReset.get())}};
  return s;
}

// ---- the scene ----

void MainCode_Upgrade::Build(eng::Engine& engine) {
  const auto [screen, frame] =
      Create(engine, "MainCode_Upgrade", "UPGRADES", eng::Color::Rgb(56, 48, 44));
  eng::GameObject* safe = frame.safe;
  screen->buBack = frame.buBack;

  // Committed / earned stars of each colour, under the title.
  const STAR colours[] = {STAR::white, STAR::blue, STAR::yellow};
  // Same order as colours, because the loop pairs the two by index.
  eng::Ref<eng::UIText>* labels[] = {&screen->txtStarWhite, &screen->txtStarBlue,
                                     &screen->txtStarYellow};
  for (int k = 0; k < 3; ++k) {
    const std::string name(eng::EnumName(colours[k]));
    // Gives x = -300, 0 and 300; the picture goes 70 to the left of that and the count 50 to the
    // right.
    const float x = -300 + float(k) * 300;
    UiLayout::Image("imaStar_" + name, safe, UiLayout::At({0.5f, 1}, {x - 70, -175}, {76, 76}),
                    {"ui/star_" + name + ".svg"});
    eng::UIText* t = UiLayout::Text("txtStar_" + name, safe,
                                    UiLayout::At({0.5f, 1}, {x + 50, -175}, {160, 70}), "0/0", 48);
    t->alignment = eng::UIText::HAlign::left;
    *labels[k] = t;
  }

  // The upgrades, a row of nine per star colour.
  constexpr float kTop = 250, kBottom = 60;
  eng::GameObject* list =
      &UiLayout::Panel("UpgradeList", safe, ScreenScene::Column(-330, 1180, kTop, kBottom))
           ->gameObject();
  const TheUnitManager* units = Units();
  const int count = units ? int(units->thisUpgradeDataManager.LIST_ITEM.size()) : 0;
  // Makes at least one button for each UPGRADE value, even if the manager is missing or has fewer
  // records. The button manager's Init hides the surplus.
  const int shown = std::max(count, eng::EnumCount<TheEnumManager::UPGRADE>());
  for (int i = 0; i < shown; ++i) {
    // Nine columns, 128 apart and centred: column 0 is at -512, column 8 at 512. The row comes
    // from integer division, so i = 10 falls in row 1, column 1, at x = -384 and y = 0.
    const float x = -512 + float(i % 9) * 128, y = 230 - float(i / 9) * 230;
    auto* bu = MenuKit::IconButton("buUpgrade_" + std::to_string(i + 1), list,
                                   UiLayout::At({0.5f, 0.5f}, {x, y + 24}, {120, 120}), {});
    // The count must be added before the star picture, because UnitButton::Init fetches them as
    // child 0 and child 1.
    eng::UIText* star = UiLayout::Text("txtStar", &bu->gameObject(),
                                       UiLayout::At({0.5f, 0}, {38, -30}, {70, 48}), "", 36);
    star->alignment = eng::UIText::HAlign::left;
    UiLayout::Image("imaStar", &bu->gameObject(), UiLayout::At({0.5f, 0}, {-26, -30}, {44, 44}),
                    {});
    // Pushed in index order, which is how Init later matches a button to its record.
    screen->thisUpgradeButtonManager.LIST_BUTTON.push_back(bu);
  }

  // The board, right: picture, name and what it does from the top, then the price in stars
  // over the two buttons. Its body keeps one height, centred where the panel grows (4:3).
  eng::GameObject* panel =
      &UiLayout::Panel("InfoBoard", safe, ScreenScene::Column(620, 620, kTop, kBottom))
           ->gameObject();
  eng::GameObject* board = UiLayout::Object(
      "Body", panel,
      {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .position = {0, 0}, .size = {0, 760}});
  // The texts and pictures set below are what the board shows until the first upgrade is tapped;
  // DATA then replaces them.
  InfoBoard& b = screen->thisInfoBoard;
  b.imaIcon = UiLayout::Image("imaIcon", board, UiLayout::At({0.5f, 1}, {0, -100}, {160, 160}),
                              {"ui/upgrade_tree.svg"});
  b.txtName = UiLayout::Text("txtName", board, UiLayout::At({0.5f, 1}, {0, -222}, {580, 64}),
                             "UPGRADES", 46, UiLayout::kTitle);
  b.txtContent = UiLayout::Text("txtContent", board, UiLayout::At({0.5f, 1}, {0, -376}, {560, 230}),
                                "Tap an upgrade to see what it does.", 32, UiLayout::kText, false);
  b.txtContent->verticalAlignment = eng::UIText::VAlign::top;
  b.imaStar = UiLayout::Image("imaStar", board, UiLayout::At({0.5f, 0}, {-40, 196}, {64, 64}),
                              {"ui/star_empty.svg"});
  eng::UIText* request =
      UiLayout::Text("txtStar", board, UiLayout::At({0.5f, 0}, {50, 196}, {110, 64}), "", 46);
  request->alignment = eng::UIText::HAlign::left;
  b.txtStar = request;
  b.buUpgrade = MenuKit::Button("buUpgrade", board, UiLayout::At({0.5f, 0}, {-140, 84}, {260, 96}),
                                "UPGRADE");
  b.buReset = MenuKit::Button("buReset", board, UiLayout::At({0.5f, 0}, {140, 84}, {260, 96}),
                              "RESET", {}, UiLayout::kButtonClose);
}

/*
 * Runs the level map: a sideways trail of level buttons, the information panel of the chosen
 * level, the rewarded power-up offer, and the bars that lead to the other screens. BuildScene lays
 * everything out in code and hands the controller references to the widgets; Start then fills them
 * and attaches the click handlers, so the references must be set before Start runs. A tapped level
 * goes into the player profile, and the panel reads level and mode back from there, which makes
 * the profile the shared state between map and panel. Many child widgets are found by name, so the
 * names given while building must match those looked up later. OnEnable also publishes a JSON
 * snapshot of the screen for automation.
 */
#include "screens/MainCode_LevelSelection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/TheEventManager.h"
#include "data/MyMath.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/VipData.h"
#include "engine/Automation.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/GemBoard.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "screens/Shop.h"
#include "services/TheAdsManager.h"
#include "services/TheGooglePlayServices.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

using STAR = TheEnumManager::STAR;
using POP_UP = TheUIManager::POP_UP;
using SCENE = TheUIManager::SCENE;

// Map layout in canvas units: level buttons along a winding trail.
constexpr float kMapMargin = 560, kLevelStep = 270, kLevelSide = 150, kTileWidth = 1920;
// The tile pictures are numbered from 1 to this count and repeat along the map, so tile index 3
// shows picture 1 again.
constexpr int kTileKinds = 3;
// InitLevelInfo shrinks the frame inside this box to fit each map's shape, so this is the largest
// size it takes, not a fixed one.
constexpr eng::Vec2 kMapFrame{700, 400};  // the map picture's frame in the information panel
constexpr eng::Color kLevelOpen = eng::Color::Rgb(226, 150, 48),
                     kLevelOpenInner = eng::Color::Rgb(246, 196, 74),
                     kLevelLocked = eng::Color::Rgb(112, 116, 112),
                     kLevelLockedInner = eng::Color::Rgb(148, 152, 146);

// Null while there is no data manager. The callers below test for that and fall back to neutral
// values, such as zero completed levels or the white mode.
ThePlayerData* Profile() {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm ? &dm->PLAYER_DATA : nullptr;
}

// Debug mode lets locked levels and modes be chosen; the lock pictures still follow the real
// progress, since isUnlocked and isUnlockMode don't look at it.
bool IsDebug() {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->eMode == TheDataManager::MODE::debug;
}

int CompletedLevels() {
  ThePlayerData* p = Profile();
  return p ? p->thisLevelStarManager.iTotalCompletedLevel() : 0;
}

// The star colour is turned into a mode name by its number alone, so STAR and NAME_MODE must keep
// their values in the same order.
const char* ModeName(STAR s) {
  return eng::EnumName(TheEnumManager::NAME_MODE(int(s))).data();
}

// Centre of a level button, measured from the middle of the map content's left edge. Index 0 lands
// at (560, -20) and index 1 at about (830, 150). The two waves add up to at most 250, so y stays
// between -270 and 230. Buttons, trail dots and the pointing hand all take their place from here,
// so a change moves them together.
eng::Vec2 LevelPoint(int i) {
  // A gentle wave with a longer swing every few levels, so the trail never looks ruled.
  const float y = 210 * std::sin(float(i) * 0.85f) + 40 * std::sin(float(i) * 0.31f) - 20;
  return {kMapMargin + float(i) * kLevelStep, y};
}

// Relies on the text child being called "txtLabel". A missing object, child or component gives
// null, which callers take as nothing to write.
eng::UIText* LabelOf(eng::GameObject* g) {
  eng::GameObject* t = g ? g->Find("txtLabel") : nullptr;
  return t ? t->GetComponent<eng::UIText>() : nullptr;
}

void OpenScene(SCENE s) {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SCENE_MANAGER.OpenScene(s);
}

void ShowPopup(POP_UP p) {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(p);
}

TheGooglePlayServices* Games() {
  return TheGooglePlayServices::GetInstance();
}

bool SignedIn() {
  TheGooglePlayServices* g = Games();
  return g && g->isConnectedToGooglePlayServices;
}

// One answer for both the cover over the power-up offer and the badge on the video button, so the
// two agree on whether a video can be watched. Without an ads manager it is false.
bool RewardedReady() {
  TheAdsManager* ads = TheAdsManager::Instance.get();
  return ads && ads->isReadyRewardedVideoAd();
}

}  // namespace

// ---- level buttons ----

const eng::SpritePath* MainCode_LevelSelection::LevelButtonManager::LevelButtonSprite::Get(
    STAR _eStar) const {
  // The result points into this object's own fields, so it must not outlive it. A value outside
  // the three colours falls through to null.
  switch (_eStar) {
    case STAR::white:
      return &sprWhiteStar;
    case STAR::blue:
      return &sprBlueStar;
    case STAR::yellow:
      return &sprYellowStar;
  }
  return nullptr;
}

// iIndex counts from 0, so the number of completed levels is also the index of the next one to
// play. With 3 completed, indices 0 to 3 are open and 3 is the current one; with no profile only
// the first level is open.
bool MainCode_LevelSelection::LevelButtonManager::LevelButton::isUnlocked() const {
  return iIndex <= CompletedLevels();
}

bool MainCode_LevelSelection::LevelButtonManager::LevelButton::isCurrentLevel() const {
  return iIndex == CompletedLevels();
}

// Shows a level's record on its button: stars if there is one, otherwise the look of a locked or
// next level. iIndex and the child references must be set first, because the lock test and the
// painting read them. The sprites come from the controller, so without a live instance only the
// pointer is stored.
void MainCode_LevelSelection::LevelButtonManager::LevelButton::LEVEL_DATA(const LevelStar* value) {
  thisLevelStar = value;
  MainCode_LevelSelection* self = GetInstance();
  if (!self) return;
  const auto& sprites = self->thisLevelButtonManager.thisLevelButtonSprite;
  // Stars past the count are made transparent instead of being switched off, so the snapshot in
  // OnEnable has to look at alpha to count them.
  auto paint = [&](const eng::SpritePath& sprite, int shown) {
    for (int i = 0; i < 3; ++i)
      if (eng::UIImage* star = ARRAY_STAR_IMAGE[size_t(i)].get()) {
        star->sprite = sprite;
        star->color = eng::Color::White().withAlpha(i < shown ? 1.f : 0.f);
      }
  };
  // The lock follows progress alone, so it is set before the branches on the record, one of which
  // returns early.
  if (eng::GameObject* lock = objLock.get()) lock->SetActive(!isUnlocked());
  if (value) {
    // One colour is shown, the highest with any star: yellow, then blue, then white. A level with
    // 3 white and 1 blue star therefore shows a single blue one.
    if (value->iYellowStar > 0)
      paint(sprites.sprYellowStar, value->iYellowStar);
    else if (value->iBlueStar > 0)
      paint(sprites.sprBlueStar, value->iBlueStar);
    else if (value->iWhiteStar > 0)
      paint(sprites.sprWhiteStar, value->iWhiteStar);
    // A level with a record leaves here and so doesn't get the ring of the next level.
    return;
  }
  // A locked level shows three empty stars; the next level to play hides its stars and turns the
  // ring on instead.
  if (!isUnlocked()) {
    paint(sprites.sprEMPTY(), 3);
  } else if (isCurrentLevel()) {
    paint(sprites.sprEMPTY(), 0);
    if (eng::GameObject* circle = objCircleEffect.get()) circle->SetActive(true);
  }
}

// Binds the button to its level and collects its children by the names LevelButtonObject gives
// them. The index and the references come first because LEVEL_DATA, called near the end, depends
// on both. A null button keeps its index but gets no widgets.
void MainCode_LevelSelection::LevelButtonManager::LevelButton::Init(int _indexLevel,
                                                                    eng::UIButton* _buLevel) {
  iIndex = _indexLevel;
  buLevel = _buLevel;
  if (!_buLevel) return;
  eng::GameObject& g = _buLevel->gameObject();
  objCircleEffect = g.Find("circle");
  // Off by default; LEVEL_DATA turns it back on for the next level, so this has to happen before
  // that call.
  if (eng::GameObject* circle = objCircleEffect.get()) circle->SetActive(false);
  for (int i = 0; i < 3; ++i)
    if (eng::GameObject* s = g.Find("imaStar" + std::to_string(i + 1)))
      ARRAY_STAR_IMAGE[size_t(i)] = s->GetComponent<eng::UIImage>();
  objLock = g.Find("imaLock");
  if (eng::GameObject* t = g.Find("txtLevel")) txtLevel = t->GetComponent<eng::UIText>();
  if (eng::UIText* t = txtLevel.get()) t->text = std::to_string(iIndex + 1);
  ThePlayerData* p = Profile();
  LEVEL_DATA(p ? p->thisLevelStarManager.Get(iIndex) : nullptr);
  // A locked level is grey, an open one gold.
  const bool open = isUnlocked() || IsDebug();
  if (auto* body = g.GetComponent<eng::UIImage>()) body->color = open ? kLevelOpen : kLevelLocked;
  if (eng::GameObject* inner = g.Find("imaInner"))
    inner->GetComponent<eng::UIImage>()->color = open ? kLevelOpenInner : kLevelLockedInner;
}

// The click sounds even on a locked level, which then does nothing more. The index must reach the
// profile before the panel opens, since the panel reads the level from the profile and not from
// its argument.
void MainCode_LevelSelection::LevelButtonManager::LevelButton::Clicked() {
  MenuKit::PlayClick();
  MainCode_LevelSelection* self = GetInstance();
  ThePlayerData* p = Profile();
  if (!self || !p || !(IsDebug() || isUnlocked())) return;
  p->iCurrentLevel = iIndex;
  self->thisLevelInfoScreen.Init(iIndex);
}

// Counts level files upwards from Level_1.json and stops at the first number that is missing: with
// files 1, 2 and 4 the result is 2, so numbering must have no gaps. Passing the error code makes a
// failed lookup end the count instead of throwing.
int MainCode_LevelSelection::LevelButtonManager::iTotalLevel() {
  const std::filesystem::path folder = std::filesystem::path(eng::ContentPath()) / "Levels";
  int n = 0;
  std::error_code ec;
  while (std::filesystem::exists(folder / ("Level_" + std::to_string(n + 1) + ".json"), ec)) ++n;
  return n;
}

// Makes one LevelButton for each button that BuildScene added, in the same order, so the position
// in either list is the level index. Meant to run once per scene: the list is cleared here, but
// click handlers are only added.
void MainCode_LevelSelection::LevelButtonManager::Init() {
  LIST_LEVEL_BUTTON.clear();
  for (size_t i = 0; i < LIST_TRAN_LEVEL_BUTTON.size(); ++i) {
    LevelButton b;
    b.Init(int(i), LIST_TRAN_LEVEL_BUTTON[i].get());
    LIST_LEVEL_BUTTON.push_back(b);
    // The handler keeps the index and finds the controller again on each click. A pointer to the
    // element would go stale, because the vector may move its elements while the loop still adds
    // to it.
    if (eng::UIButton* bu = LIST_TRAN_LEVEL_BUTTON[i].get())
      bu->onClick.Add([i] {
        if (MainCode_LevelSelection* self = GetInstance())
          self->thisLevelButtonManager.LIST_LEVEL_BUTTON[i].Clicked();
      });
  }
  // The hand points at the first level until one level has been completed.
  if (eng::GameObject* hand = objPointHand.get()) hand->SetActive(CompletedLevels() == 0);
}

// ---- information panel ----

int MainCode_LevelSelection::LevelInfoScreen::iCURRENT_LEVEL() const {
  ThePlayerData* p = Profile();
  return p ? p->iCurrentLevel : 0;
}

STAR MainCode_LevelSelection::LevelInfoScreen::eCURRENT_MODE() const {
  ThePlayerData* p = Profile();
  return p ? p->eStarMode : STAR::white;
}

void MainCode_LevelSelection::LevelInfoScreen::eCURRENT_MODE(STAR value) {
  if (ThePlayerData* p = Profile()) p->eStarMode = value;
}

// Attaches the panel's handlers once, from Start. Some of them keep a plain pointer to this
// object, so it has to stay where it is, as a member of the controller, while the buttons can be
// pressed.
void MainCode_LevelSelection::LevelInfoScreen::SetUp() {
  // Opening the scene passes no level or mode along; both were stored in the profile when the
  // level was tapped and the mode chosen.
  if (eng::UIButton* b = buPlay.get())
    b->onClick.Add([] {
      MenuKit::PlayClick();
      OpenScene(SCENE::Gameplay);
    });
  if (eng::UIButton* b = buClose.get())
    b->onClick.Add([this] {
      MenuKit::PlayBack();
      Active(false);
    });
  // Easy, normal and hard stand for white, blue and yellow stars. UpdateUiStatus repeats this
  // pairing and must stay in step with it.
  const std::pair<eng::Ref<eng::UIButton>*, STAR> modes[] = {
      {&buModeEasy, STAR::white}, {&buModeNormal, STAR::blue}, {&buModeHard, STAR::yellow}};
  for (const auto& mode : modes)
    if (eng::UIButton* b = mode.first->get())
      b->onClick.Add([this, star = mode.second] { ChooseMode(star); });
  for (auto& ref : ARRAY_POWER_UP_BUTTON)
    if (eng::UIButton* b = ref.get()) b->onClick.Add([this] { ShowPowerUpShop(); });
  // The panel is built switched on, so it is hidden here until a level is tapped.
  if (eng::GameObject* p = objPopup.get()) p->SetActive(false);
}

// The argument decides only whether the hand by the play button shows, which it does for the first
// level. The panel's content comes from the profile, so its current level must be set before this
// call.
void MainCode_LevelSelection::LevelInfoScreen::Init(int _lvl) {
  Active(true);
  if (eng::GameObject* hand = objPointHand.get()) hand->SetActive(_lvl == 0);
}

// True only when the panel and its parents are all active, not merely when its own switch is on.
bool MainCode_LevelSelection::LevelInfoScreen::isShowing() const {
  eng::GameObject* p = objPopup.get();
  return p && p->activeInHierarchy();
}

// Opening reloads everything, so the panel reflects the level and stars of that moment. The
// level's configuration is loaded first, because the status update at the end reads the gifts from
// it. Closing only hides the panel and keeps its data.
void MainCode_LevelSelection::LevelInfoScreen::Active(bool _act) {
  eng::GameObject* p = objPopup.get();
  if (!p) return;
  p->SetActive(_act);
  if (!_act) return;
  InitLevelInfo();
  InitStarsInfo();
  InitPowerUpInfo();
  UpdateUiStatus();
}

// Fills title, map picture, waves and coins from the level's template without creating the level:
// the values are read off the template's prototype components. Level indices start at 0 while
// templates are numbered from 1, hence the added one.
void MainCode_LevelSelection::LevelInfoScreen::InitLevelInfo() {
  const int level = iCURRENT_LEVEL();
  if (eng::UIText* t = txtLevel.get()) t->text = "LEVEL " + std::to_string(level + 1);
  auto prefab = MyMath::GetLevelPrefab(level + 1);
  TheDataManager* dm = TheDataManager::GetInstance();
  // Cleared before the template is checked, so a failed load leaves no configuration of the level
  // shown before. The later steps test for null.
  thisLevelConfig.reset();
  if (!prefab) {
    eng::Log::Error("no template for level " + std::to_string(level + 1));
    return;
  }
  // Leaves the template's path with the data manager, so the choice of level outlasts this panel.
  if (dm) dm->OBJ_CURRENT_LEVEL_PREFAB.path = prefab->contentPath();
  const auto& root = prefab->root();
  // The configuration is copied, because the template is held only by a local variable. If several
  // components matched, the last one would win.
  for (const auto& c : root.components)
    if (auto* lvl = dynamic_cast<const TheLevel*>(c.proto.get()))
      thisLevelConfig = std::make_unique<TheLevel::LevelConfig>(lvl->thisLevelConfig);
  // The map picture is expected as a sprite renderer on the template's first child; other children
  // are not searched. Without it the panel keeps the picture it had.
  if (!root.children.empty())
    for (const auto& c : root.children.front().components)
      if (auto* map = dynamic_cast<const eng::SpriteRenderer*>(c.proto.get()))
        if (eng::UIImage* i = imaIconMap.get()) {
          i->sprite = map->sprite;
          // The whole picture at its own shape: the frame shrinks round it.
          eng::GameObject* frame = i->gameObject().parent();
          auto* rt = frame ? frame->GetComponent<eng::RectTransform>() : nullptr;
          // A side of zero would make the aspect ratio useless or divide by zero, so the frame
          // then keeps its size.
          if (rt && map->size.x > 0 && map->size.y > 0) {
            const float aspect = map->size.x / map->size.y;
            // The 20 units are a border of 10 on each side, taken off before fitting and added
            // back after. In the 680 by 380 that remain, a 1920 by 1080 map is limited by height
            // and becomes about 676 by 380, so the frame ends up at 696 by 400. A map wider than
            // 680:380 is limited by width instead.
            const eng::Vec2 room{kMapFrame.x - 20, kMapFrame.y - 20};
            rt->sizeDelta = (room.x / room.y > aspect ? eng::Vec2{room.y * aspect, room.y}
                                                      : eng::Vec2{room.x, room.x / aspect}) +
                            eng::Vec2{20, 20};
          }
        }
  if (!thisLevelConfig) return;
  if (eng::UIText* t = txtWave.get())
    t->text = std::to_string(thisLevelConfig->iNUMBER_OF_WAVE()) + " Waves";
  if (const auto* mode = thisLevelConfig->CURRENT_MODE())
    if (eng::UIText* t = txtCoin.get()) t->text = std::to_string(mode->iCOIN());
}

// Reads the star counts of the current level; a level without a record counts as 0 in every
// colour. The counts must be stored before AutoChooseMode, which decides by them, and the mode
// name is written after it.
void MainCode_LevelSelection::LevelInfoScreen::InitStarsInfo() {
  ThePlayerData* p = Profile();
  const LevelStar* s = p ? p->thisLevelStarManager.Get(iCURRENT_LEVEL()) : nullptr;
  iStarWhite = s ? s->iWhiteStar : 0;
  iStarBlue = s ? s->iBlueStar : 0;
  iStarYellow = s ? s->iYellowStar : 0;
  AutoChooseMode();
  if (eng::UIText* t = txtMode.get()) t->text = ModeName(eCURRENT_MODE());
  SpriteStarManager::Draw(imaStarWhite.get(), STAR::white, iStarWhite);
  SpriteStarManager::Draw(imaStarBlue.get(), STAR::blue, iStarBlue);
  SpriteStarManager::Draw(imaStarYellow.get(), STAR::yellow, iStarYellow);
  UpdateUiStatus();
}

// Picks the hardest mode the stars allow: 3 white and 1 blue give blue, 3 blue give yellow,
// anything less gives white. It runs on each opening, so a mode picked by hand lasts until the
// panel is opened again.
void MainCode_LevelSelection::LevelInfoScreen::AutoChooseMode() {
  eCURRENT_MODE(iStarBlue == 3 ? STAR::yellow : iStarWhite == 3 ? STAR::blue : STAR::white);
}

// Each mode needs all three stars of the one before it; white is open from the start. The answer
// rests on the counts InitStarsInfo stored, so it belongs to the level the panel was last opened
// for.
bool MainCode_LevelSelection::LevelInfoScreen::isUnlockMode(STAR _star) const {
  switch (_star) {
    case STAR::white:
      return true;
    case STAR::blue:
      return iStarWhite == 3;
    case STAR::yellow:
      return iStarBlue == 3;
  }
  return false;
}

// A refused choice leaves the mode as it was and opens a note. The setter only stores the value in
// the profile, so the widgets have to be refreshed here.
void MainCode_LevelSelection::LevelInfoScreen::ChooseMode(STAR _star) {
  if (isUnlockMode(_star) || IsDebug()) {
    eCURRENT_MODE(_star);
    UpdateUiStatus();
  } else {
    eng::Log::Info("not enougth star");
    Note::Open(Note::NOTE::not_enuoght_star_to_unlock_level);
  }
  MenuKit::PlayClick();
}

// Redraws whatever depends on the chosen mode: button tints, locks, the size of the star rows, the
// mode name and the victory gifts. It changes neither the mode nor the star counts, so it can be
// repeated freely.
void MainCode_LevelSelection::LevelInfoScreen::UpdateUiStatus() {
  const STAR mode = eCURRENT_MODE();
  const std::pair<eng::UIButton*, STAR> modes[] = {{buModeEasy.get(), STAR::white},
                                                   {buModeNormal.get(), STAR::blue},
                                                   {buModeHard.get(), STAR::yellow}};
  for (auto [b, star] : modes) {
    MenuKit::Tint(b, star == mode);
    if (b)
      if (eng::GameObject* lock = b->gameObject().Find("imaLock"))
        lock->SetActive(!isUnlockMode(star));
  }
  const std::pair<eng::GameObject*, STAR> rows[] = {{imaStarWhite.get(), STAR::white},
                                                    {imaStarBlue.get(), STAR::blue},
                                                    {imaStarYellow.get(), STAR::yellow}};
  for (auto [row, star] : rows)
    if (row) {
      // The chosen mode's row keeps its full size while the others shrink to 55 percent.
      const float s = star == mode ? 1.f : 0.55f;
      row->transform.localScale({s, s, 1});
    }
  if (eng::UIText* t = txtMode.get()) t->text = ModeName(mode);
  // Null when the level had no template or no entry for the mode; the gift texts then stay as they
  // are.
  const auto* config = thisLevelConfig ? thisLevelConfig->CURRENT_MODE() : nullptr;
  if (config) {
    if (eng::UIText* t = txtGiftGem.get()) t->text = std::to_string(config->iGIFT_GEM());
    if (eng::UIText* t = txtGiftGold.get()) t->text = std::to_string(config->iGIFT_GOLD());
    if (eng::UIText* t = txtGiftEnergy.get()) t->text = std::to_string(config->iGIFT_ENERGY());
  }
  // The buttons match the power-ups by position, and a power-up the player has none of gets the
  // inactive tint.
  const TheUnitManager* um = TheUnitManager::GetInstance();
  for (size_t i = 0; i < ARRAY_POWER_UP_BUTTON.size(); ++i) {
    const PowerUpData* d = um ? um->thisPowerUpManager.Get(int(i)) : nullptr;
    MenuKit::Tint(ARRAY_POWER_UP_BUTTON[i].get(), d && d->iNUMBER() > 0);
  }
}

// Writes icon and owned amount on each power-up button. Update calls it every frame, so an amount
// that changes while the panel is open, after a purchase for example, shows without reopening.
void MainCode_LevelSelection::LevelInfoScreen::InitPowerUpInfo() {
  const TheUnitManager* um = TheUnitManager::GetInstance();
  for (size_t i = 0; i < ARRAY_POWER_UP_BUTTON.size(); ++i) {
    eng::UIButton* b = ARRAY_POWER_UP_BUTTON[i].get();
    const PowerUpData* d = um ? um->thisPowerUpManager.Get(int(i)) : nullptr;
    if (!b || !d) continue;
    if (eng::GameObject* icon = b->gameObject().Find("imaIcon"))
      icon->GetComponent<eng::UIImage>()->sprite = d->sprIcon;
    if (eng::UIText* t = LabelOf(&b->gameObject())) t->text = std::to_string(d->iNUMBER());
  }
}

// Every power-up button leads here, so the shop opens on the same page whichever was pressed.
void MainCode_LevelSelection::LevelInfoScreen::ShowPowerUpShop() {
  Shop::Open(Shop::POWER_UP);
  MenuKit::PlayClick();
}

// Draws a row as filled stars followed by empty ones: a count of 2 gives two filled and one empty.
// Counts outside 0 to 3 are clamped. The row needs children named imaStar1 to imaStar3, each with
// an image, as StarRow builds them.
void MainCode_LevelSelection::SpriteStarManager::Draw(eng::GameObject* row, STAR _colour,
                                                      int _star) {
  if (!row) return;
  const int n = std::clamp(_star, 0, 3);
  const char* full = _colour == STAR::white  ? "ui/star_white.svg"
                     : _colour == STAR::blue ? "ui/star_blue.svg"
                                             : "ui/star_yellow.svg";
  for (int i = 0; i < 3; ++i)
    if (eng::GameObject* s = row->Find("imaStar" + std::to_string(i + 1)))
      s->GetComponent<eng::UIImage>()->sprite = {i < n ? full : "ui/star_empty.svg"};
}

// ---- rewarded power-up ----

int MainCode_LevelSelection::PowerUpRewarded::iTotalPowerUp() const {
  const TheUnitManager* um = TheUnitManager::GetInstance();
  return um ? um->thisPowerUpManager.iTotalItem() : 0;
}

// Null is stored too, but the icon and name of the previous power-up then stay on screen.
void MainCode_LevelSelection::PowerUpRewarded::CURRENT_POWER_UP(const PowerUpData* value) {
  _currentPowerUp = value;
  if (!value) return;
  if (eng::UIImage* i = imaPowerUpIcon.get()) i->sprite = value->sprIcon;
  if (eng::UIText* t = txtName.get()) t->text = value->strName;
}

// Starts the offer on the manager's item 1 and takes the browsing index from that item's own enum
// value, so the arrows carry on from what is shown. With no manager or item the buttons are still
// wired, but nothing is selected.
void MainCode_LevelSelection::PowerUpRewarded::Init() {
  const TheUnitManager* um = TheUnitManager::GetInstance();
  if (const PowerUpData* d = um ? um->thisPowerUpManager.Get(1) : nullptr) {
    CURRENT_POWER_UP(d);
    iIndexCurrentPowerUp = int(d->ePowerUp);
  }
  if (eng::UIButton* b = buNextPowerup.get()) b->onClick.Add([this] { Browse(1); });
  if (eng::UIButton* b = buPrePowerup.get()) b->onClick.Add([this] { Browse(-1); });
  if (eng::UIButton* b = buWatchAds.get()) b->onClick.Add([this] { WatchAds(); });
}

// Checks for a ready video about every 3 seconds instead of each frame. The step comes from the
// controller's scaled frame time, so the wait stretches or shrinks with the time scale.
void MainCode_LevelSelection::PowerUpRewarded::Update(float dt) {
  if (fCountTime > 0) fCountTime -= dt;
  if (fCountTime <= 0) {
    fCountTime = 3;
    UpdateUiStatus();
  }
}

void MainCode_LevelSelection::PowerUpRewarded::UpdateUiStatus() {
  if (eng::GameObject* cover = objClose.get()) cover->SetActive(!RewardedReady());
}

// Moves through the power-ups and wraps at both ends. With 5 of them, a step forward from 4 gives
// 5 and so 0, and a step back from 0 gives -1 and so 4. The index is cast to the enum, so the enum
// values must run from 0 without gaps.
void MainCode_LevelSelection::PowerUpRewarded::Browse(int step) {
  const int total = iTotalPowerUp();
  if (total <= 0) return;
  iIndexCurrentPowerUp += step;
  if (iIndexCurrentPowerUp >= total) iIndexCurrentPowerUp = 0;
  if (iIndexCurrentPowerUp < 0) iIndexCurrentPowerUp = total - 1;
  // Not tested for null, because a total above zero already proves that the manager exists.
  const TheUnitManager* um = TheUnitManager::GetInstance();
  CURRENT_POWER_UP(um->thisPowerUpManager.Get(TheEnumManager::POWER_UP(iIndexCurrentPowerUp)));
  MenuKit::PlayClick();
}

// Names the selected power-up in the request to the ads manager. The cover goes up at once, which
// blocks a second press; the next timed check takes it away again if another video is ready.
void MainCode_LevelSelection::PowerUpRewarded::WatchAds() {
  if (TheAdsManager* ads = TheAdsManager::Instance.get(); ads && _currentPowerUp)
    ads->WatchRewardedVideo(eng::EnumName(_currentPowerUp->ePowerUp));
  if (eng::GameObject* cover = objClose.get()) cover->SetActive(true);
  MenuKit::PlayClick();
}

// ---- controller ----

void MainCode_LevelSelection::Start() {
  // Frame rate and time scale are set again here, so a pause or speed change left by another scene
  // doesn't carry over to the map.
  eng::Time::targetFrameRate(60);
  eng::Time::timeScale(1);
  if (ThePlayerData* p = Profile()) {
    if (eng::UIText* t = txtTotalWhite.get())
      t->text = std::to_string(p->thisLevelStarManager.iTotalWhiteStar());
    if (eng::UIText* t = txtTotalBlue.get())
      t->text = std::to_string(p->thisLevelStarManager.iTotalBlueStar());
    if (eng::UIText* t = txtTotalYellow.get())
      t->text = std::to_string(p->thisLevelStarManager.iTotalYellowStar());
  }
  // All bar buttons share one handler, which tells them apart by their game object. The captured
  // pointer is the button's own object.
  for (eng::UIButton* b : {buSetting.get(), buMission.get(), buUpgrade.get(), buUnits.get(),
                           buShop.get(), buVideoRewarded.get(), buGiftDaily.get(),
                           buArchievement.get(), buTopScore.get(), buVip.get(), buBugReport.get()})
    if (b) b->onClick.Add([this, g = &b->gameObject()] { SetButton(g); });
  // The level buttons and the panel get their handlers here, after BuildScene has filled the
  // references they use.
  thisLevelButtonManager.Init();
  thisLevelInfoScreen.SetUp();
  thisPowerUpRewarded.Init();
  UpdateVipUI();
  ThePlayerData* p = Profile();
  // The index counts from 0, so this applies once the level last chosen is the fourth or later.
  if (p && p->iCurrentLevel > 2)
    if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAdsOneTimeInGame();
  // Badges and sign-in tints depend on services that can change while the map is open, so they are
  // refreshed on a timer.
  InvokeRepeating("UpdateUiStatus", 0.1f, 1.f, [this] { UpdateUiStatus(); });
  // Begins at the left end of the map, where the first level is.
  if (eng::ScrollView* map = thisMapScrollRect.get()) {
    map->horizontalNormalizedPosition(0);
    map->verticalNormalizedPosition(1);
  }
  if (p && !p->isStatingGameGift)
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(POP_UP::show_gift, 1.f);
}

void MainCode_LevelSelection::Update() {
  // Runs whether or not the panel is open, with scaled time; the ring below uses unscaled time and
  // so keeps moving when the time scale is 0.
  thisPowerUpRewarded.Update(eng::Time::deltaTime());
  thisLevelInfoScreen.InitPowerUpInfo();
  // The next level's ring breathes.
  pulse_ += eng::Time::unscaledDeltaTime();
  // The scale swings between 0.92 and 1.08, and one full breath takes 2π/4, about 1.6 seconds.
  const float s = 1 + 0.08f * std::sin(pulse_ * 4);
  for (auto& b : thisLevelButtonManager.LIST_LEVEL_BUTTON)
    if (eng::GameObject* c = b.objCircleEffect.get(); c && c->activeSelf())
      c->transform.localScale({s, s, 1});
}

// Finds which field refers to the pressed object and opens its screen, popup or service. An object
// that matches none returns before the click sound. A new bar button needs an entry here as well
// as in the list in Start.
void MainCode_LevelSelection::SetButton(eng::GameObject* _bu) {
  auto is = [_bu](const eng::Ref<eng::UIButton>& b) { return b && &b->gameObject() == _bu; };
  if (is(buSetting)) {
    ShowPopup(POP_UP::setting);
  } else if (is(buMission)) {
    OpenScene(SCENE::Mission);
  } else if (is(buUpgrade)) {
    OpenScene(SCENE::Upgrade);
  } else if (is(buUnits)) {
    OpenScene(SCENE::Units);
  } else if (is(buShop)) {
    ShowPopup(POP_UP::shop);
  } else if (is(buVideoRewarded)) {
    ShowPopup(POP_UP::video_rewarded);
  } else if (is(buGiftDaily)) {
    OpenScene(SCENE::DailyGift);
  } else if (is(buArchievement)) {
    if (TheGooglePlayServices* g = Games()) g->ShowingAchievementsUI();
  } else if (is(buTopScore)) {
    if (TheGooglePlayServices* g = Games()) g->ShowingLeaderboardI();
  } else if (is(buBugReport)) {
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SentEmail();
  } else if (is(buVip)) {
    Shop::Open(Shop::VIP);
  } else {
    return;
  }
  MenuKit::PlayClick();
}

// Sets the badges for a gift, video or mission reward that is waiting, and tints the two games
// service buttons by sign-in. Without a unit manager the gift and mission badges are off.
void MainCode_LevelSelection::UpdateUiStatus() {
  auto badge = [](const eng::Ref<eng::UIButton>& b, bool on) {
    if (b)
      if (eng::GameObject* dot = b->gameObject().Find("objBadge")) dot->SetActive(on);
  };
  const TheUnitManager* um = TheUnitManager::GetInstance();
  badge(buGiftDaily, um && um->thisDailyGiftDataManager.isReadyToGetDailyGift());
  badge(buVideoRewarded, RewardedReady());
  badge(buMission, um && um->thisMissionManager.isReadyToGet());
  MenuKit::Tint(buArchievement.get(), SignedIn());
  MenuKit::Tint(buTopScore.get(), SignedIn());
}

// Called from Start and again through the gem event, so a VIP status that changes along with the
// gems shows at once.
void MainCode_LevelSelection::UpdateVipUI() {
  ThePlayerData* p = Profile();
  const TheUnitManager* um = TheUnitManager::GetInstance();
  if (!p) return;
  const auto& vips = p->thisTheVipDataManager;
  const bool vip = vips.isActived(TheEnumManager::VIP::vip_1);
  MenuKit::Tint(buVip.get(), vip);
  // Looked up only for an active VIP with a unit manager present; in every other case it is null
  // and the text below falls back to the one without VIP.
  const VipData* tier = vip && um ? um->thisVIPDataManager.Get(vips.eCurrentVip()) : nullptr;
  if (tier) {
    if (eng::UIImage* i = imaVip.get()) i->sprite = tier->sprICON;
    if (eng::UIText* t = txtVip.get()) t->text = p->strPLAYER_NAME + "-" + tier->strName;
  } else if (eng::UIText* t = txtVip.get()) {
    t->text = p->strPLAYER_NAME + " - NOT VIP";
  }
}

void MainCode_LevelSelection::OnEnable() {
  // The flag keeps a repeated OnEnable from subscribing twice, and OnDisable clears it so the next
  // OnEnable subscribes again.
  if (!subscribed_)
    TheEventManager::OnUpdatePlayerGem.Subscribe(this, &MainCode_LevelSelection::UpdateVipUI);
  subscribed_ = true;
  // The snapshot function keeps a reference that can be tested instead of a bare this, so it
  // answers null once the controller is gone. The text fields are read from the widgets themselves
  // and so report what the player sees.
  eng::Automation::AddState(
      "levelSelection", [self = eng::Ref<MainCode_LevelSelection>(this)]() -> nlohmann::json {
        if (!self) return nullptr;
        const auto& info = self->thisLevelInfoScreen;
        ThePlayerData* p = Profile();
        nlohmann::json levels = nlohmann::json::array();
        const eng::Rect screen{0, 0, float(eng::Screen::width()), float(eng::Screen::height())};
        for (const auto& b : self->thisLevelButtonManager.LIST_LEVEL_BUTTON) {
          eng::UIButton* bu = b.buLevel.get();
          auto* rt = bu ? bu->gameObject().GetComponent<eng::RectTransform>() : nullptr;
          if (!rt) continue;
          const eng::Rect r = rt->screenRect();
          // Only levels at least partly within the screen's width are listed, since a tap position
          // elsewhere would be no use. A button that just touches an edge still counts.
          if (r.x + r.w < 0 || r.x > screen.w) continue;  // scrolled out of sight
          const LevelStar* s = b.thisLevelStar;
          // Counts filled stars as drawn: hidden ones have alpha 0, and empty pictures are told
          // apart by their path.
          int shown = 0;
          for (auto& star : b.ARRAY_STAR_IMAGE)
            if (star && star->color.a > 0 && star->sprite.path != "ui/star_empty.svg") ++shown;
          // Uses the same order as LEVEL_DATA, yellow before blue before white, so the reported
          // colour is the one painted.
          const char* colour = !s                   ? nullptr
                               : s->iYellowStar > 0 ? "yellow"
                               : s->iBlueStar > 0   ? "blue"
                               : s->iWhiteStar > 0  ? "white"
                                                    : nullptr;
          levels.push_back({{"level", b.iIndex + 1},
                            {"locked", !b.isUnlocked()},
                            {"next", b.objCircleEffect && b.objCircleEffect->activeSelf()},
                            {"stars", shown},
                            {"colour", colour ? nlohmann::json(colour) : nlohmann::json(nullptr)},
                            {"at", MenuKit::TapPoint(bu->gameObject())}});
        }
        // Level numbers are reported from 1, as on the buttons, while the profile counts from 0; a
        // selected level of 0 therefore means there is no profile.
        nlohmann::json j{
            {"levelCount", self->thisLevelButtonManager.LIST_LEVEL_BUTTON.size()},
            {"selectedLevel", p ? p->iCurrentLevel + 1 : 0},
            {"mode", p ? ModeName(p->eStarMode) : "EASY"},
            {"levelInfo", info.isShowing()},
            {"visibleLevels", levels},
            {"vip", self->txtVip ? self->txtVip->text : ""},
            {"rewardedAt",
             {{"pre", self->thisPowerUpRewarded.buPrePowerup
                          ? MenuKit::TapPoint(self->thisPowerUpRewarded.buPrePowerup->gameObject())
                          : nullptr},
              {"next",
               self->thisPowerUpRewarded.buNextPowerup
                   ? MenuKit::TapPoint(self->thisPowerUpRewarded.buNextPowerup->gameObject())
                   : nullptr}}},
            {"rewardedPowerUp", self->thisPowerUpRewarded._currentPowerUp
                                    ? nlohmann::json(eng::EnumName(
                                          self->thisPowerUpRewarded._currentPowerUp->ePowerUp))
                                    : nlohmann::json(nullptr)},
            {"stars",
             {self->txtTotalWhite ? self->txtTotalWhite->text : "",
              self->txtTotalBlue ? self->txtTotalBlue->text : "",
              self->txtTotalYellow ? self->txtTotalYellow->text : ""}}};
        // The panel's part is added only while it is open, because its widgets otherwise still
        // hold the level shown last.
        if (info.isShowing()) {
          auto text = [](const eng::Ref<eng::UIText>& t) { return t ? t->text : std::string(); };
          nlohmann::json powerUps = nlohmann::json::array();
          for (const auto& b : info.ARRAY_POWER_UP_BUTTON)
            if (eng::UIText* t = b ? LabelOf(&b->gameObject()) : nullptr)
              powerUps.push_back(t->text);
          auto at = [](const eng::Ref<eng::UIButton>& b) {
            return b ? MenuKit::TapPoint(b->gameObject()) : nlohmann::json(nullptr);
          };
          j["panel"] = {
              {"title", text(info.txtLevel)},
              {"modesAt", {at(info.buModeEasy), at(info.buModeNormal), at(info.buModeHard)}},
              {"playAt", at(info.buPlay)},
              {"waves", text(info.txtWave)},
              {"coins", text(info.txtCoin)},
              {"mode", text(info.txtMode)},
              {"gifts", {text(info.txtGiftGem), text(info.txtGiftGold), text(info.txtGiftEnergy)}},
              {"stars", {info.iStarWhite, info.iStarBlue, info.iStarYellow}},
              {"locked",
               {!info.isUnlockMode(STAR::white), !info.isUnlockMode(STAR::blue),
                !info.isUnlockMode(STAR::yellow)}},
              {"powerUps", powerUps},
              {"pointHand", info.objPointHand && info.objPointHand->activeInHierarchy()}};
        }
        return j;
      });
}

void MainCode_LevelSelection::OnDisable() {
  if (subscribed_)
    TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &MainCode_LevelSelection::UpdateVipUI);
  subscribed_ = false;
}

// Another controller may already have registered its own state under this name. Removing it only
// when this one is the current instance, or there is none, keeps the newer entry in place.
void MainCode_LevelSelection::OnDestroy() {
  if (GetInstance() == this || !GetInstance()) eng::Automation::RemoveState("levelSelection");
}

// ---- scene ----

namespace {

constexpr float kBarButton = 132;

// Three empty stars side by side, the middle one raised by 12 percent of the side. With a side of
// 62 the outer ones sit 65.1 units from the centre. SpriteStarManager::Draw finds them by name and
// fills them in later.
eng::GameObject* StarRow(const std::string& name, eng::GameObject* parent,
                         const UiLayout::Place& place, float side) {
  eng::GameObject* row = UiLayout::Object(name, parent, place);
  for (int i = 0; i < 3; ++i)
    UiLayout::Image(
        "imaStar" + std::to_string(i + 1), row,
        UiLayout::At({0.5f, 0.5f}, {(float(i) - 1) * side * 1.05f, i == 1 ? side * 0.12f : 0},
                     {side, side}),
        {"ui/star_empty.svg"});
  return row;
}

// A pill with a star and a number, for the totals.
eng::UIText* StarTotal(const std::string& name, eng::GameObject* parent, float x,
                       const char* star) {
  eng::UIImage* pill = UiLayout::Panel(name, parent,
                                       {.anchorMin = {0, 0.5f},
                                        .anchorMax = {0, 0.5f},
                                        .position = {x, 0},
                                        .size = {150, 76},
                                        .pivot = {0, 0.5f}},
                                       eng::Color::Rgb(24, 30, 26, 235));
  // Half the height of 76, so the ends are fully round.
  pill->cornerRadius = 38;
  // The pill only displays a number, so it doesn't take presses.
  pill->raycastTarget = false;
  UiLayout::Image("imaStar", &pill->gameObject(),
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .position = {-6, 0},
                   .size = {86, 86},
                   .pivot = {0, 0.5f}},
                  {star});
  return UiLayout::Text(
      "txtTotal", &pill->gameObject(),
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {38, 0}, .size = {-90, -12}}, "0", 40);
}

// Builds the round button of one level. The child names are the ones LevelButton::Init looks up;
// if one is changed here alone, that part silently stops updating. Ring, lock and stars are all
// created visible and get their real state in Init.
eng::UIButton* LevelButtonObject(eng::GameObject* content, int i) {
  const eng::Vec2 at = LevelPoint(i);
  // The highlight ring of the next level, under the button.
  eng::UIImage* body = UiLayout::Panel("Level_" + std::to_string(i + 1), content,
                                       {.anchorMin = {0, 0.5f},
                                        .anchorMax = {0, 0.5f},
                                        .position = at,
                                        .size = {kLevelSide, kLevelSide}},
                                       kLevelOpen);
  // Half the side, which turns the square panel into a disc.
  body->cornerRadius = kLevelSide / 2;
  body->outlineWidth = 6;
  eng::GameObject& g = body->gameObject();
  UiLayout::Image("circle", &g,
                  UiLayout::At({0.5f, 0.5f}, {}, {kLevelSide * 1.55f, kLevelSide * 1.55f}),
                  {"ui/choosing_ring.svg"});
  eng::UIImage* inner = UiLayout::Panel("imaInner", &g, UiLayout::Fill(14), kLevelOpenInner);
  // The outer radius of 75 less the inset of 14 gives 61, so the inner disc stays concentric with
  // the rim.
  inner->cornerRadius = kLevelSide / 2 - 14;
  inner->outlineWidth = 0;
  // Presses go to the body, which carries the button, and not to this decoration.
  inner->raycastTarget = false;
  UiLayout::Text("txtLevel", &g, UiLayout::Fill(20), "1", 64, eng::Color::Rgb(60, 36, 14));
  // The three stars are the button's own children, in an arc under the disc.
  for (int k = 0; k < 3; ++k)
    UiLayout::Image("imaStar" + std::to_string(k + 1), &g,
                    UiLayout::At({0.5f, 0}, {(float(k) - 1) * 56, k == 1 ? -4.f : 6.f}, {56, 56}),
                    {"ui/star_empty.svg"});
  UiLayout::Image("imaLock", &g, UiLayout::At({1, 1}, {-14, -14}, {70, 70}), {"ui/lock.svg"});
  auto* b = g.AddComponent<eng::UIButton>();
  MenuKit::Tint(b, true);
  return b;
}

}  // namespace

// Creates the scene from back to front: map, bars, offer, then the information panel over them
// all. The controller is added once the map exists, and from then on each widget is stored in its
// field as it is made.
void MainCode_LevelSelection::BuildScene() {
  MenuKit::Frame frame = MenuKit::SceneFrame(eng::Color::Rgb(91, 138, 60), {});
  eng::GameObject* canvas = frame.canvas;
  const eng::Vec2 size = MenuKit::CanvasSize();
  // Asked once, so the map width, the trail and the buttons all use the same number of levels.
  const int levels = LevelButtonManager::iTotalLevel();

  // The map: tiles of battlefield behind a trail of level buttons, scrolled sideways.
  const float width =
      std::max(size.x, 2 * kMapMargin + float(std::max(0, levels - 1)) * kLevelStep);
  eng::GameObject* map = UiLayout::Object("Map", canvas, UiLayout::Fill());
  map->SetSiblingIndex(1);  // above the background, under the safe area
  map->AddComponent<eng::UIImage>()->color = eng::Color::Clear();
  auto* scroll = map->AddComponent<eng::ScrollView>();
  scroll->horizontal = true;
  // The map is as high as the screen, so it scrolls sideways only.
  scroll->vertical = false;
  eng::GameObject* content = UiLayout::Object("Content", map,
                                              {.anchorMin = {0, 0},
                                               .anchorMax = {0, 1},
                                               .position = {},
                                               .size = {width, 0},
                                               .pivot = {0, 0.5f}});
  scroll->content = content->GetComponent<eng::RectTransform>();
  // Tiles keep their 1920 by 1080 shape and are scaled to the canvas height. At height 1080 with
  // 10 levels the map is 2 * 560 + 9 * 270 = 3550 wide, so two tiles are placed, at 0 and 1920.
  // Each is drawn 2 units wider than its step so that no seam shows.
  const float tileWidth = kTileWidth * size.y / 1080;
  for (int t = 0; t * tileWidth < width; ++t)
    UiLayout::Image("imaTile" + std::to_string(t + 1), content,
                    {.anchorMin = {0, 0.5f},
                     .anchorMax = {0, 0.5f},
                     .position = {float(t) * tileWidth, 0},
                     .size = {tileWidth + 2, size.y},
                     .pivot = {0, 0.5f}},
                    {"menu/map_tile_" + std::to_string(t % kTileKinds + 1) + ".svg"});
  // The trail: sand dots from each level to the next.
  eng::GameObject* trail = UiLayout::Object("Trail", content, UiLayout::Fill());
  for (int i = 0; i + 1 < levels; ++i) {
    const eng::Vec2 a = LevelPoint(i), b = LevelPoint(i + 1);
    const float length = (b - a).magnitude();
    // One dot for about every 34 units. Neighbouring levels are at least 270 apart, so there are
    // at least 7 steps and the division below can't be by zero.
    const int dots = int(length / 34);
    for (int k = 1; k < dots; ++k) {
      const float f = float(k) / float(dots);
      // Leaves out the dots that would lie under the discs, 82.5 units from either centre. Between
      // the first two levels, about 319 apart, there are 9 steps and the gap is 0.26, so only
      // steps 3 to 6 are drawn.
      const float gap = kLevelSide * 0.55f / length;
      if (f < gap || f > 1 - gap) continue;
      eng::UIImage* dot = UiLayout::Panel("dot", trail,
                                          {.anchorMin = {0, 0.5f},
                                           .anchorMax = {0, 0.5f},
                                           .position = a + (b - a) * f,
                                           .size = {18, 18}},
                                          eng::Color::Rgb(232, 210, 150));
      dot->cornerRadius = 9;
      dot->outlineWidth = 3;
      dot->raycastTarget = false;
    }
  }

  auto* self = UiLayout::Object("MainCode_LevelSelection", nullptr, UiLayout::Fill())
                   ->AddComponent<MainCode_LevelSelection>();
  self->thisMapScrollRect = scroll;
  // The order matters: the position in this list becomes the level index in
  // LevelButtonManager::Init.
  for (int i = 0; i < levels; ++i)
    self->thisLevelButtonManager.LIST_TRAN_LEVEL_BUTTON.emplace_back(LevelButtonObject(content, i));
  // With no level files there is no first button to point at, so the hand is left out and its
  // reference stays empty.
  if (levels > 0) {
    eng::UIImage* hand = UiLayout::Image(
        "objPointHand", content,
        UiLayout::At({0, 0.5f}, LevelPoint(0) + eng::Vec2{70, -110}, {130, 130}), {"ui/hand.svg"});
    self->thisLevelButtonManager.objPointHand = &hand->gameObject();
  }

  // Top bar: VIP, star totals; the boards and settings on the right.
  eng::GameObject* safe = frame.safe;
  eng::UIImage* topShade = UiLayout::Panel(
      "imaTopShade", safe,
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -62}, .size = {-20, 112}},
      eng::Color::Rgb(16, 22, 18, 150));
  topShade->raycastTarget = false;
  eng::GameObject* top = UiLayout::Object(
      "Top", safe,
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -62}, .size = {-60, 100}});
  self->buVip = MenuKit::Button("buVip", top,
                                {.anchorMin = {0, 0.5f},
                                 .anchorMax = {0, 0.5f},
                                 .position = {0, 0},
                                 .size = {400, 92},
                                 .pivot = {0, 0.5f}},
                                "Player - NOT VIP", {"ui/vip.svg"}, eng::Color::Rgb(120, 70, 150));
  self->imaVip = self->buVip->gameObject().Find("imaIcon")->GetComponent<eng::UIImage>();
  self->txtVip = MenuKit::Label(self->buVip.get());
  self->txtTotalWhite = StarTotal("StarWhite", top, 420, "ui/star_white.svg");
  self->txtTotalBlue = StarTotal("StarBlue", top, 580, "ui/star_blue.svg");
  self->txtTotalYellow = StarTotal("StarYellow", top, 740, "ui/star_yellow.svg");
  // Laid out from the right: energy at -116, gem at -388 and gold at -660. The boards are 260 wide
  // and 272 apart, which leaves 12 between them and 20 next to the settings button.
  const TheEnumManager::KIND_OF_GEM kinds[] = {TheEnumManager::KIND_OF_GEM::gold,
                                               TheEnumManager::KIND_OF_GEM::gem,
                                               TheEnumManager::KIND_OF_GEM::energy};
  for (int i = 0; i < 3; ++i)
    GemBoard::Build(std::string("GemBoard_") + std::string(eng::EnumName(kinds[i])), top,
                    {.anchorMin = {1, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .position = {-116 - float(2 - i) * 272, 0},
                     .size = {260, 76},
                     .pivot = {1, 0.5f}},
                    kinds[i]);
  self->buSetting = MenuKit::IconButton("buSetting", top,
                                        {.anchorMin = {1, 0.5f},
                                         .anchorMax = {1, 0.5f},
                                         .position = {0, 0},
                                         .size = {96, 96},
                                         .pivot = {1, 0.5f}},
                                        {"ui/settings.svg"});

  // Bottom bar: the screens on the left, shop, videos and the games service on the right.
  eng::GameObject* bottom = UiLayout::Object(
      "Bottom", safe,
      {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 100}, .size = {-60, 170}});
  // One entry of the bottom bar. The field pointer tells the loop where to store the finished
  // button, so the table is all that changes when one is added or moved.
  struct Hub {
    eng::Ref<eng::UIButton>* field;
    const char* name;
    const char* icon;
    const char* caption;
    bool right;
    eng::Color disc;
  };
  const Hub hubs[] = {
      {&self->buUnits, "buUnits", "ui/units.svg", "UNITS", false, MenuKit::kBlueButton},
      {&self->buUpgrade, "buUpgrade", "ui/upgrade.svg", "UPGRADES", false, MenuKit::kBlueButton},
      {&self->buMission, "buMission", "ui/mission.svg", "MISSIONS", false, MenuKit::kBlueButton},
      {&self->buGiftDaily, "buGiftDaily", "ui/calendar.svg", "DAILY GIFT", false,
       MenuKit::kBlueButton},
      {&self->buBugReport, "buBugReport", "ui/mail.svg", "REPORT", true, UiLayout::kPanel},
      {&self->buTopScore, "buTopScore", "ui/leaderboard.svg", "TOP SCORE", true, UiLayout::kPanel},
      {&self->buArchievement, "buArchievement", "ui/achievement.svg", "AWARDS", true,
       UiLayout::kPanel},
      {&self->buVideoRewarded, "buVideoRewarded", "ui/video.svg", "FREE GIFTS", true,
       MenuKit::kOrangeButton},
      {&self->buShop, "buShop", "ui/shop.svg", "SHOP", true, MenuKit::kOrangeButton},
  };
  // Each side has its own counter, and buttons run inwards from the edge in table order. On the
  // left they sit at 66, 244, 422 and 600; on the right the first entry, the report button, is
  // outermost at -66 and the shop innermost at -778.
  int left = 0, right = 0;
  for (const Hub& h : hubs) {
    const float x =
        h.right ? -(kBarButton / 2 + float(right++) * 178) : kBarButton / 2 + float(left++) * 178;
    *h.field = MenuKit::HubButton(
        h.name, bottom,
        UiLayout::At({h.right ? 1.f : 0.f, 0.5f}, {x, 10}, {kBarButton, kBarButton}), {h.icon},
        h.caption, h.disc);
  }
  // The name is the one UpdateUiStatus looks for on these three buttons.
  MenuKit::Badge("objBadge", &self->buGiftDaily->gameObject());
  MenuKit::Badge("objBadge", &self->buVideoRewarded->gameObject());
  MenuKit::Badge("objBadge", &self->buMission->gameObject());

  // The rewarded power-up, on the left edge of the map.
  eng::UIImage* offer = UiLayout::Panel("PowerUpRewarded", safe,
                                        {.anchorMin = {0, 0.5f},
                                         .anchorMax = {0, 0.5f},
                                         .position = {20, 10},
                                         .size = {250, 380},
                                         .pivot = {0, 0.5f}},
                                        eng::Color::Rgb(36, 44, 38, 235));
  eng::GameObject* o = &offer->gameObject();
  UiLayout::Text(
      "txtTitle", o,
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -40}, .size = {-30, 60}},
      "FREE POWER-UP", 30, UiLayout::kTitle);
  auto& pr = self->thisPowerUpRewarded;
  pr.imaPowerUpIcon =
      UiLayout::Image("imaPowerUpIcon", o, UiLayout::At({0.5f, 0.5f}, {0, 40}, {130, 130}), {});
  pr.txtName =
      UiLayout::Text("txtName", o, UiLayout::At({0.5f, 0.5f}, {0, -48}, {230, 44}), "", 28);
  pr.buPrePowerup = MenuKit::IconButton(
      "buPrePowerup", o, UiLayout::At({0, 0.5f}, {34, 40}, {60, 60}), {"tutorial/arrow_back.svg"});
  pr.buNextPowerup =
      MenuKit::IconButton("buNextPowerup", o, UiLayout::At({1, 0.5f}, {-34, 40}, {60, 60}),
                          {"tutorial/arrow_next.svg"});
  pr.buWatchAds = MenuKit::Button("buWatchAds", o, UiLayout::At({0.5f, 0}, {0, 64}, {210, 88}),
                                  "WATCH", {"ui/video.svg"}, MenuKit::kOrangeButton);
  // Added last and filling the whole offer, so it lies over the arrows and the watch button.
  // UpdateUiStatus of the offer shows or hides it.
  eng::UIImage* cover =
      UiLayout::Panel("objClose", o, UiLayout::Fill(), eng::Color::Rgb(12, 14, 12, 190));
  cover->raycastTarget = true;  // no video ready: nothing here can be pressed
  UiLayout::Text("txtWait", &cover->gameObject(), UiLayout::At({0.5f, 0}, {0, 64}, {220, 60}),
                 "NO VIDEO YET", 26);
  pr.objClose = &cover->gameObject();

  // The information panel, over everything else on the scene's canvas.
  auto& info = self->thisLevelInfoScreen;
  // Created after the map and the bars on the same canvas, which puts it above them.
  eng::GameObject* popup = UiLayout::Object("LevelInfo", canvas, UiLayout::Fill());
  UiLayout::Backdrop(popup);
  eng::UIImage* panelImage =
      UiLayout::Panel("Panel", popup, UiLayout::At({0.5f, 0.5f}, {0, -10}, {1640, 900}));
  panelImage->outlineColor = UiLayout::kPanelRim;
  panelImage->outlineWidth = 6;
  eng::GameObject* panel = &panelImage->gameObject();
  info.objPopup = popup;
  info.txtLevel = UiLayout::Text(
      "txtLevel", panel,
      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, -66}, .size = {-300, 100}},
      "LEVEL 1", 76, UiLayout::kTitle);
  info.buClose = MenuKit::IconButton("buClose", panel,
                                     {.anchorMin = {1, 1},
                                      .anchorMax = {1, 1},
                                      .position = {34, 34},
                                      .size = {112, 112},
                                      .pivot = {1, 1}},
                                     {"ui/close.svg"});
  // Left: the map picture with its waves and coins.
  eng::UIImage* frameImage = UiLayout::Panel(
      "imaMapFrame", panel, UiLayout::At({0, 1}, {420, -370}, kMapFrame), UiLayout::kOutline);
  frameImage->cornerRadius = 16;
  info.imaIconMap =
      UiLayout::Image("imaIconMap", &frameImage->gameObject(), UiLayout::Fill(10), {});
  // Makes an icon with a text to its right, level with each other, 640 below the top of the panel.
  // It returns the text so that the caller can store it and InitLevelInfo can fill it.
  auto stat = [&](const std::string& name, const char* icon, float x, const char* text) {
    UiLayout::Image("ima" + name, panel, UiLayout::At({0, 1}, {x, -640}, {80, 80}), {icon});
    eng::UIText* t = UiLayout::Text("txt" + name, panel,
                                    {.anchorMin = {0, 1},
                                     .anchorMax = {0, 1},
                                     .position = {x + 50, -640},
                                     .size = {260, 70},
                                     .pivot = {0, 0.5f}},
                                    text, 44);
    t->alignment = eng::UIText::HAlign::left;
    return t;
  };
  info.txtWave = stat("Wave", "ui/icon_wave.svg", 110, "15 Waves");
  info.txtCoin = stat("Coin", "ui/icon_gold.svg", 450, "0");
  // Power-ups owned, under the map.
  const TheUnitManager* um = TheUnitManager::GetInstance();
  // The number of buttons is fixed here, while the scene is built; without a unit manager at this
  // point the panel gets none.
  const int powerUps = um ? um->thisPowerUpManager.iTotalItem() : 0;
  UiLayout::Text("txtPowerUps", panel, UiLayout::At({0, 0}, {420, 200}, {700, 50}), "POWER-UPS", 34,
                 UiLayout::kTitle);
  for (int i = 0; i < powerUps; ++i) {
    eng::UIButton* b =
        MenuKit::Button("buPowerUp" + std::to_string(i + 1), panel,
                        UiLayout::At({0, 0}, {180 + float(i) * 160, 100}, {136, 120}), "0", {},
                        UiLayout::kPanelInner);
    // Left without a picture: InitPowerUpInfo finds it by this name and sets the power-up's own
    // icon.
    UiLayout::Image("imaIcon", &b->gameObject(), UiLayout::At({0.5f, 0.5f}, {-14, 8}, {90, 90}),
                    {});
    // Moves the label from its usual place to the lower right corner, where it serves as the owned
    // amount beside the icon.
    if (auto* rt = b->gameObject().Find("txtLabel")->GetComponent<eng::RectTransform>()) {
      rt->anchorMin = {1, 0};
      rt->anchorMax = {1, 0};
      rt->pivot = {1, 0};
      rt->anchoredPosition = {-6, 4};
      rt->sizeDelta = {60, 50};
    }
    b->gameObject().Find("txtLabel")->SetSiblingIndex(1);
    // Must be added in manager order, because the panel looks up each power-up by its position in
    // this list.
    info.ARRAY_POWER_UP_BUTTON.emplace_back(b);
  }
  // Right: the mode, its stars and gifts, and play.
  UiLayout::Text("txtModeCaption", panel, UiLayout::At({1, 1}, {-420, -160}, {700, 50}), "MODE", 34,
                 UiLayout::kTitle);
  info.txtMode =
      UiLayout::Text("txtMode", panel, UiLayout::At({1, 1}, {-420, -220}, {700, 70}), "EASY", 56);
  // Ties each mode button to the star row of the same mode, so the two are stored together and
  // share a column.
  const std::tuple<eng::Ref<eng::UIButton>*, eng::Ref<eng::GameObject>*, const char*, eng::Color>
      modes[] = {{&info.buModeEasy, &info.imaStarWhite, "EASY", eng::Color::Rgb(96, 150, 76)},
                 {&info.buModeNormal, &info.imaStarBlue, "NORMAL", MenuKit::kBlueButton},
                 {&info.buModeHard, &info.imaStarYellow, "HARD", eng::Color::Rgb(196, 120, 36)}};
  for (int i = 0; i < 3; ++i) {
    auto [button, stars, caption, colour] = modes[i];
    // Columns at -650, -420 and -190 from the right edge, centred under the captions at -420. The
    // gifts below use the same formula.
    const float x = -650 + float(i) * 230;
    const std::string names[] = {"buModeEasy", "buModeNormal", "buModeHard"};
    eng::UIButton* b = MenuKit::Button(names[i], panel, UiLayout::At({1, 1}, {x, -320}, {210, 96}),
                                       caption, {}, colour);
    // UpdateUiStatus shows or hides this picture by its name. At sibling index 0 it is drawn
    // before the button's other children, so the caption stays on top.
    UiLayout::Image("imaLock", &b->gameObject(),
                    {.anchorMin = {1, 1},
                     .anchorMax = {1, 1},
                     .position = {14, 14},
                     .size = {56, 56},
                     .pivot = {1, 1}},
                    {"ui/lock.svg"})
        ->gameObject()
        .SetSiblingIndex(0);
    *button = b;
    const std::string rows[] = {"imaStarWhite", "imaStarBlue", "imaStarYellow"};
    *stars = StarRow(rows[i], panel, UiLayout::At({1, 1}, {x, -430}, {210, 70}), 62);
  }
  UiLayout::Text("txtGifts", panel, UiLayout::At({1, 1}, {-420, -520}, {700, 50}), "VICTORY GIFTS",
                 34, UiLayout::kTitle);
  const std::tuple<eng::Ref<eng::UIText>*, const char*> gifts[] = {
      {&info.txtGiftGem, "ui/icon_gem.svg"},
      {&info.txtGiftGold, "ui/icon_gold.svg"},
      {&info.txtGiftEnergy, "ui/icon_energy.svg"}};
  for (int i = 0; i < 3; ++i) {
    auto [text, icon] = gifts[i];
    const float x = -650 + float(i) * 230;
    UiLayout::Image("imaGift" + std::to_string(i + 1), panel,
                    UiLayout::At({1, 1}, {x - 60, -590}, {76, 76}), {icon});
    eng::UIText* t = UiLayout::Text("txtGift" + std::to_string(i + 1), panel,
                                    {.anchorMin = {1, 1},
                                     .anchorMax = {1, 1},
                                     .position = {x - 16, -590},
                                     .size = {150, 60},
                                     .pivot = {0, 0.5f}},
                                    "0", 40);
    t->alignment = eng::UIText::HAlign::left;
    *text = t;
  }
  info.buPlay = MenuKit::Button("buPlay", panel, UiLayout::At({1, 0}, {-420, 130}, {480, 150}),
                                "PLAY", {"ui/play.svg"}, MenuKit::kOrangeButton);
  eng::UIImage* playHand = UiLayout::Image(
      "objPointHand", panel, UiLayout::At({1, 0}, {-170, 60}, {130, 130}), {"ui/hand.svg"});
  // This hand belongs to the panel and is separate from the one on the map; LevelInfoScreen::Init
  // shows it for the first level.
  info.objPointHand = &playHand->gameObject();
}

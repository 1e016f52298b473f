/*
 * Settles a won battle and plays its result screen. OnEnable starts IeVictory, which stores the
 * stars, posts the score and pays the gifts before its first wait, then reveals stars and gifts in
 * timed steps and finally shows the buttons. A rewarded video reports back through PayDoubledGift
 * to Getx2Gift, which pays the same gifts once more. The gift amounts and isX2Gift are shared by
 * the routine, the reward and the video button, so they must be set before the button can be used.
 */
#include "battle/flow/Victory.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/level/TheLevel.h"
#include "core/GPGSIds.h"
#include "core/TheEventManager.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/TheAdsManager.h"
#include "services/TheFirebaseManager.h"
#include "services/TheGooglePlayServices.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;

// False without an ads manager, so a true result also tells SetButton that Instance can be used.
bool VideoReady() {
  TheAdsManager* ads = TheAdsManager::Instance.get();
  return ads && ads->isReadyRewardedVideoAd();
}

void SetActive(const eng::Ref<eng::GameObject>& obj, bool _active) {
  if (eng::GameObject* g = obj.get()) g->SetActive(_active);
}

// Overload for references to components: it switches the object that owns the component.
template <class C>
void SetActive(const eng::Ref<C>& c, bool _active) {
  if (C* p = c.get()) p->gameObject().SetActive(_active);
}

void SetText(const eng::Ref<eng::UIText>& label, const std::string& text) {
  if (eng::UIText* t = label.get()) t->text = text;
}

// The achievement of a flawless win, by zero-based level index; null for other levels.
const std::string* FlawlessAchievement(int _level) {
  switch (_level) {
    case 5:
      return &GPGSIds::achievement_victory_level_5_without_losing_heart;
    case 10:
      return &GPGSIds::achievement_victory_level_10_without_losing_heart;
    case 15:
      return &GPGSIds::achievement_victory_level_15_without_losing_heart;
    case 20:
      return &GPGSIds::achievement_victory_level_20_without_losing_heart;
    case 25:
      return &GPGSIds::achievement_victory_level_25_without_losing_heart;
    case 30:
      return &GPGSIds::achievement_victory_level_30_without_losing_heart;
    case 35:
      return &GPGSIds::achievement_victory_level_35_without_losing_heart;
    case 40:
      return &GPGSIds::achievement_victory_level_40_without_losing_heart;
    default:
      return nullptr;
  }
}

// Null without a level; IeVictory then awards 0 stars and 0 gifts.
const TheLevel::LevelConfig::ModeConfig* CurrentMode() {
  TheLevel* level = TheLevel::GetInstance();
  return level ? level->thisLevelConfig.CURRENT_MODE() : nullptr;
}

int HeartsLeft() {
  TheLevel* level = TheLevel::GetInstance();
  return level && level->thisPlayer ? level->thisPlayer->iHEART() : 0;
}

// The amounts are added to what the player already has, so a second call pays again. The event
// follows the change so that listeners read the new totals.
void AddGifts(int _gem, int _gold, int _energy) {
  if (TheDataManager* data = TheDataManager::GetInstance()) {
    data->PLAYER_DATA.iPlayerGem += _gem;
    data->PLAYER_DATA.iPlayerGold += _gold;
    data->PLAYER_DATA.iPlayerEnergy += _energy;
  }
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
}

void Fireworks() {
  if (TheUnitManager* units = TheUnitManager::GetInstance())
    units->thisExplosionEffectUI.ExplosionFirework();
}

}  // namespace

Victory::STAR Victory::eCurrentStar() const {
  TheDataManager* data = TheDataManager::GetInstance();
  return data ? data->PLAYER_DATA.eStarMode : STAR::white;
}

// The first pop-up to wake claims the static reference, and a later one takes it only if it is
// empty. The reward callback set in Build finds the pop-up through it.
void Victory::Awake() {
  if (!instance) instance = this;
}

// Each showing allows one new doubling, and time returns to normal speed whatever the battle had
// set. The achievement and analytics below read iCurrentLevel, which IeVictory assigns, so they
// depend on the routine having run up to its first wait.
void Victory::OnEnable() {
  isX2Gift = false;
  eng::Time::timeScale(1);
  StartRoutine(IeVictory());
  const auto* mode = CurrentMode();
  // Flawless means the hearts left equal the hearts the mode starts with.
  if (mode && HeartsLeft() == mode->iHEART())
    if (const std::string* id = FlawlessAchievement(iCurrentLevel))
      if (auto* games = TheGooglePlayServices::GetInstance()) games->UnlockingAchievement(*id);
  if (auto* analytics = TheFirebaseManager::GetInstance())
    analytics->LogVictory(eCurrentStar(), iCurrentLevel);
}

// Results are recorded and paid before the first wait, so leaving during the reveal costs the
// player nothing. The waits use real time and therefore ignore the time scale.
eng::Routine Victory::IeVictory() {
  TheAudioManager::SoundManager::Play(SOUND::uiVictory);
  SetActive(objGroupIcon, false);
  SetActive(buShop, false);
  SetActive(buContinue, false);
  SetActive(buWatchAd, false);
  const STAR star = eCurrentStar();
  // Stays null without the unit manager; the stars then keep the picture they already have.
  const eng::SpritePath* medal = nullptr;
  if (TheUnitManager* units = TheUnitManager::GetInstance())
    medal = units->thisStartSpriteManager.GetMetal(star);
  for (auto& black : ARRAY_BLACK_STAR)
    if (black && medal) black->sprite = *medal;
  // Hides what an earlier showing may have left visible.
  for (auto& s : ARRAY_STAR) SetActive(s, false);
  for (auto& row : ARRAY_GIFT_TRACKS) SetActive(row, false);

  TheDataManager* data = TheDataManager::GetInstance();
  iCurrentLevel = data ? data->PLAYER_DATA.iCurrentLevel : 0;
  const auto* mode = CurrentMode();
  iStar = mode ? MyMath::GetStar(mode->iHEART(), HeartsLeft()) : 0;
  // Stars are stored in release mode only; the score and the gifts below do not depend on that
  // test.
  if (data && data->eMODE() == TheDataManager::MODE::release)
    data->PLAYER_DATA.thisLevelStarManager.Set(star, iCurrentLevel, iStar);
  if (auto* games = TheGooglePlayServices::GetInstance())
    games->PostingScoreToLeaderboard(MyMath::GetSroce(star, iStar));
  iGiftGem = mode ? mode->iGIFT_GEM() : 0;
  iGiftGold = mode ? mode->iGIFT_GOLD() : 0;
  iGiftEnergy = mode ? mode->iGIFT_ENERGY() : 0;
  // This is the actual payment. The labels start at "0" and count as display only.
  AddGifts(iGiftGem, iGiftGold, iGiftEnergy);
  SetText(txtGiftGem, "0");
  SetText(txtGiftGold, "0");
  SetText(txtWrench, "0");
  co_await eng::WaitForSecondsRealtime{0.4f};

  SetActive(objGroupIcon, true);
  co_await eng::WaitForSecondsRealtime{1};

  static constexpr SOUND kStarSounds[] = {SOUND::uiStar1, SOUND::uiStar2, SOUND::uiStar3};
  // With iStar at 2, the first two stars appear with their own sounds, 0.25 seconds apart, and the
  // third is skipped without a wait. kStarSounds needs an entry for each slot of ARRAY_STAR.
  for (size_t i = 0; i < ARRAY_STAR.size(); ++i) {
    if (int(i) >= iStar) continue;
    if (eng::UIImage* s = ARRAY_STAR[i].get()) {
      if (medal) s->sprite = *medal;
      s->gameObject().SetActive(true);
    }
    TheAudioManager::SoundManager::Play(kStarSounds[i]);
    co_await eng::WaitForSecondsRealtime{0.25f};
  }
  co_await eng::WaitForSecondsRealtime{0.6f};

  // Labels, amounts and rows are matched by position: gem, gold, energy. Build fills the rows in
  // the same order, so a change there has to be repeated here.
  const eng::Ref<eng::UIText>* labels[] = {&txtGiftGem, &txtGiftGold, &txtWrench};
  const int gifts[] = {iGiftGem, iGiftGold, iGiftEnergy};
  for (size_t i = 0; i < ARRAY_GIFT_TRACKS.size(); ++i) {
    SetActive(ARRAY_GIFT_TRACKS[i], true);
    SetText(*labels[i], "+" + std::to_string(gifts[i]));
    TheAudioManager::SoundManager::Play(SOUND::sfx_coin);
    // Rows follow each other after 0.3 seconds; the last one sets off the fireworks and holds for
    // a full second before the buttons appear.
    if (i + 1 < ARRAY_GIFT_TRACKS.size()) {
      co_await eng::WaitForSecondsRealtime{0.3f};
    } else {
      Fireworks();
      co_await eng::WaitForSecondsRealtime{1};
    }
  }

  TheAudioManager::SoundManager::Play(SOUND::ui_click);
  SetActive(buContinue, true);
  SetActive(buWatchAd, true);
  ColourWatchAd(VideoReady());
  // Asks at level index 4, 8, 12 and so on. Index 0 needs its own test because 0 % 4 is also 0.
  if (iCurrentLevel > 0 && iCurrentLevel % 4 == 0)
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::rate_us);
}

void Victory::Getx2Gift() {
  // One video pays once: a late second reward must not pay a third time.
  if (isX2Gift) return;
  // Switching a row off and on again runs whatever is tied to its being enabled a second time.
  for (auto& row : ARRAY_GIFT_TRACKS) {
    SetActive(row, false);
    SetActive(row, true);
  }
  // The labels show the doubled total while AddGifts adds the single amount again: for 5 gems
  // IeVictory has paid 5, this pays 5 more, and the label reads "+10".
  SetText(txtGiftGem, "+" + std::to_string(iGiftGem * 2));
  SetText(txtGiftGold, "+" + std::to_string(iGiftGold * 2));
  SetText(txtWrench, "+" + std::to_string(iGiftEnergy * 2));
  AddGifts(iGiftGem, iGiftGold, iGiftEnergy);
  Fireworks();
  // Besides blocking a second payment, the flag stops Update from recolouring the button, so the
  // grey set below lasts.
  isX2Gift = true;
  ColourWatchAd(false);
}

void Victory::Start() {
  Popup::Start();
  for (eng::UIButton* b : {buWatchAd.get(), buContinue.get()})
    if (b) b->onClick.Add([this, b] { SetButton(b); });
}

void Victory::SetButton(eng::UIButton* _bu) {
  if (!_bu) return;
  TheAudioManager::SoundManager::Play(SOUND::ui_click);
  if (_bu == buWatchAd.get()) {
    // Pays nothing here: the gifts come later through PayDoubledGift. Readiness is tested again
    // because a greyed button still receives presses.
    if (isX2Gift || !VideoReady()) return;
    TheAdsManager::Instance->WatchRewardedVideo(
        eng::EnumName(TheAdsManager::REWARED_VIDEO::x2_gift));
  } else if (_bu == buContinue.get()) {
    TheUIManager* ui = TheUIManager::GetInstance();
    TheLevel* level = TheLevel::GetInstance();
    // The last level leads to the closing scene without a full-screen ad; other levels return to
    // level selection and then ask for one.
    if (level && level->thisLevelConfig.isLastLevel) {
      if (ui) ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::Complete);
    } else {
      if (ui) ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::LevelSelection);
      if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAds();
    }
  }
}

void Victory::Update() {
  // Per frame, not per second, as the rays were drawn for it.
  if (eng::GameObject* r = tranRay1.get()) {
    vRatation = r->transform.localEulerAngles();
    vRatation.z += 1;
    r->transform.localEulerAngles(vRatation);
  }
  if (eng::GameObject* r = tranRay2.get()) {
    vRatation = r->transform.localEulerAngles();
    vRatation.z -= 0.5f;
    r->transform.localEulerAngles(vRatation);
  }
  // A video can become ready or expire while the screen is open, so the colour is checked again
  // each frame until the gifts are doubled.
  if (!isX2Gift) ColourWatchAd(VideoReady());
}

void Victory::ColourWatchAd(bool _ready) {
  if (eng::UIButton* b = buWatchAd.get())
    if (auto* image = b->gameObject().GetComponent<eng::UIImage>())
      image->color = _ready ? kReady : kGrey;
}

Popup* Victory::Build(eng::GameObject& root) {
  auto [popup, frame] = PopupFrame::Create<Victory>(root, TheUIManager::POP_UP::victory, "VICTORY",
                                                    {1240, 800}, false);
  eng::GameObject* content = frame.content;

  // The rays turn behind the stars; their radius is their centre's depth, so however they
  // turn they stay below the title.
  const UiLayout::Place rays = UiLayout::At({0.5f, 1}, {0, -175}, {350, 350});
  popup->tranRay1 =
      &UiLayout::Image("tranRay1", content, rays, {"ui/light_rays.svg"})->gameObject();
  popup->tranRay2 =
      &UiLayout::Image("tranRay2", content, rays, {"ui/victory_rays.svg"})->gameObject();

  eng::GameObject* group = UiLayout::Object("objGroupIcon", content, UiLayout::Fill());
  popup->objGroupIcon = group;
  for (int i = 0; i < 3; ++i) {
    // The middle star sits higher and larger, as on a podium.
    const float side = i == 1 ? 190.f : 160.f;
    // Centres lie at -210, 0 and 210. The dark star and the lit one use the same place, so a star
    // that is won covers its dark copy exactly.
    const UiLayout::Place place =
        UiLayout::At({0.5f, 1}, {(i - 1) * 210.f, i == 1 ? -135.f : -165.f}, {side, side});
    eng::UIImage* black = UiLayout::Image("imaBlackStar" + std::to_string(i + 1), group, place,
                                          {"ui/medal_white.svg"});
    black->color = eng::Color::Rgb(24, 28, 24, 200);
    popup->ARRAY_BLACK_STAR[size_t(i)] = black;
    popup->ARRAY_STAR[size_t(i)] =
        UiLayout::Image("imaStar" + std::to_string(i + 1), group, place, {"ui/medal_white.svg"});
  }

  // The pointer to member lets one loop both create a row and store its text in the right field of
  // the pop-up.
  struct Gift {
    const char* name;
    const char* icon;
    eng::Ref<eng::UIText> Victory::*label;
  };
  const Gift gifts[] = {{"Gem", "ui/icon_gem.svg", &Victory::txtGiftGem},
                        {"Gold", "ui/icon_gold.svg", &Victory::txtGiftGold},
                        {"Energy", "ui/icon_energy.svg", &Victory::txtWrench}};
  // Rows are 310 wide and 340 apart, which leaves 30 units between them.
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* row =
        &UiLayout::Panel("Gift" + std::string(gifts[i].name), group,
                         UiLayout::At({0.5f, 0.5f}, {(i - 1) * 340.f, -40}, {310, 110}),
                         UiLayout::kPanel)
             ->gameObject();
    UiLayout::Image("imaIcon", row, UiLayout::At({0, 0.5f}, {60, 0}, {84, 84}), {gifts[i].icon});
    popup->*gifts[i].label = UiLayout::Text(
        "txtGift", row, UiLayout::At({0, 0.5f}, {195, 0}, {200, 80}), "0", 52, UiLayout::kTitle);
    popup->ARRAY_GIFT_TRACKS[size_t(i)] = row;
  }

  const UiLayout::Place left = UiLayout::At({0.5f, 0}, {-230, 90}, {400, 120});
  const UiLayout::Place right = UiLayout::At({0.5f, 0}, {230, 90}, {400, 120});
  popup->buWatchAd =
      UiLayout::Button("buWatchAd", content, left, "x2 GIFTS", {"ui/video.svg"}, kReady);
  popup->buContinue = UiLayout::Button("buContinue", content, right, "CONTINUE", {"ui/play.svg"});
  popup->buShop = UiLayout::Button("buShop", content, UiLayout::At({0.5f, 0}, {0, 90}, {200, 120}),
                                   "SHOP", {"ui/shop.svg"});
  popup->buShop->gameObject().SetActive(false);

  // The callback captures nothing and looks up the pop-up when the reward arrives, so a reward
  // that comes after the pop-up is gone is ignored instead of reaching a dead object.
  TheAdsManager::PayDoubledGift = [] {
    if (Victory* v = instance.get()) v->Getx2Gift();
  };
  return popup;
}

/*
 * Builds and refreshes the battle's HUD. Build creates the counters, the gem buttons, the
 * last-wave label and the two corner buttons; Init then wires those buttons and writes the level's
 * starting values. Afterwards heart and coin changes are passed in by the controller, while the
 * wave counter follows the new-wave event that this class subscribes to itself. Taps go through
 * SetButton, which opens the pause pop-up or switches the battle speed held by the controller.
 */
#include "battle/flow/GameplayUI.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/flow/BloodOverlay.h"
#include "battle/flow/BuyMoreHeart.h"
#include "battle/flow/BuyMoreMoney.h"
#include "battle/level/TheLevel.h"
#include "core/TheEventManager.h"
#include "data/TheLevelConfig.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

using SPEED = MainCode_Gameplay::GameStatus::SPEED;

constexpr float kMargin = 24;
constexpr float kPillHeight = 84;
constexpr float kIcon = 104;
// Widths of the three counters: room for "30/30" hearts, four-digit gold, "15/15" waves.
constexpr float kHeartWidth = 220, kCoinWidth = 240, kWaveWidth = 240, kGap = 16;
constexpr eng::Color kPill = eng::Color::Rgb(30, 36, 32, 238);
constexpr eng::Color kLastWave = eng::Color::Rgb(176, 52, 40);
// What the two gem buttons sell.
constexpr int kMoneyPriceGem = 20, kMoneyToAdd = 300;
constexpr int kHeartPriceGem = 30, kHeartToAdd = 5;

void PlayClick() {
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

// A dark rounded counter at the top of the screen: an icon on its left, the label on the
// rest. The label is a direct child of the HUD so scripts find it by a short path.
eng::UIText* Counter(eng::GameObject* hud, const std::string& name, float x, float width,
                     const char* icon) {
  // Anchor and pivot are both the top left corner, so x is the counter's left edge and a negative
  // y moves it down from the top.
  const UiLayout::Place place{.anchorMin = {0, 1},
                              .anchorMax = {0, 1},
                              .position = {x, -kMargin},
                              .size = {width, kPillHeight},
                              .pivot = {0, 1}};
  // The first three letters of the name are swapped, so "txtHeart" gets a back panel called
  // "imaHeartBack". A name shorter than three letters would make substr throw.
  eng::UIImage* back = UiLayout::Panel("ima" + name.substr(3) + "Back", hud, place, kPill);
  back->cornerRadius = kPillHeight / 2;
  // The back is only decoration, so it must not catch taps meant for what lies behind it.
  back->raycastTarget = false;
  // The icon is 84 - 16 = 68 units square, which leaves 8 units free above, below and to its left.
  const float side = kPillHeight - 16;
  UiLayout::Image("imaIcon", &back->gameObject(),
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .position = {8, 0},
                   .size = {side, side},
                   .pivot = {0, 0.5f}},
                  {icon});
  // The text starts at 68 + 16 = 84, 8 units past the icon's right edge. With 18 units kept free
  // on the right, the 220-wide heart counter has 118 left for its label.
  const float textLeft = side + 16;
  eng::UIText* text = UiLayout::Text(name, hud,
                                     {.anchorMin = {0, 1},
                                      .anchorMax = {0, 1},
                                      .position = {x + textLeft, -kMargin},
                                      .size = {width - textLeft - 18, kPillHeight},
                                      .pivot = {0, 1}},
                                     "0", 46);
  text->alignment = eng::UIText::HAlign::left;
  text->wrap = false;
  return text;
}

}  // namespace

void MainCode_Gameplay::GameplayUI::Build(eng::GameObject& _safeArea) {
  // The red flash is made first, so it is drawn beneath the counters and they stay
  // readable through it.
  eng::UIImage* blood =
      UiLayout::Image("BloodOverlay", &_safeArea, UiLayout::Fill(), {"ui/blood_overlay.svg"});
  blood->gameObject().AddComponent<BloodOverlay>();
  // The overlay starts switched off; ShowBloodIma turns it on when a heart is lost.
  blood->gameObject().SetActive(false);
  objBloodIma = &blood->gameObject();

  eng::GameObject* hud = UiLayout::Object("HUD", &_safeArea, UiLayout::Fill());

  // Each counter starts where the one before it ends plus the gap: hearts at 24, coins at 24 + 220
  // + 16 = 260, waves at 260 + 240 + 16 = 516.
  const float coinX = kMargin + kHeartWidth + kGap;
  const float waveX = coinX + kCoinWidth + kGap;
  txtHeart = Counter(hud, "txtHeart", kMargin, kHeartWidth, "ui/icon_heart.svg");
  txtCoin = Counter(hud, "txtCoin", coinX, kCoinWidth, "ui/icon_gold.svg");
  txtWave = Counter(hud, "txtWave", waveX, kWaveWidth, "ui/icon_wave.svg");

  // The gem buttons hang under the counters they raise.
  auto under = [](float x, float width) {
    // The top edge lies at -24 - 84 - 10 = -118, ten units below the counters.
    return UiLayout::Place{.anchorMin = {0, 1},
                           .anchorMax = {0, 1},
                           .position = {x, -kMargin - kPillHeight - 10},
                           .size = {width, 82},
                           .pivot = {0, 1}};
  };
  BuyMoreHeart::Build(hud, under(kMargin, kHeartWidth), kHeartPriceGem, kHeartToAdd)
      ->gameObject()
      .name = "buBuyHeart";
  BuyMoreMoney::Build(hud, under(coinX, kCoinWidth), kMoneyPriceGem, kMoneyToAdd)
      ->gameObject()
      .name = "buBuyMoney";

  // Beside the wave counter, in the top row: under it a pop-up's frame would cut it.
  eng::UIImage* last =
      UiLayout::Panel("objLastWave", hud,
                      {.anchorMin = {0, 1},
                       .anchorMax = {0, 1},
                       .position = {waveX + kWaveWidth + kGap, -kMargin - (kPillHeight - 46) / 2},
                       .size = {kWaveWidth - 40, 46},
                       .pivot = {0, 1}},
                      kLastWave);
  // Half of the label's height of 46, which rounds its ends fully.
  last->cornerRadius = 23;
  last->raycastTarget = false;
  UiLayout::Text("txtLabel", &last->gameObject(), UiLayout::Fill(6), "LAST WAVE", 30,
                 UiLayout::kTitle);
  objLastWave = &last->gameObject();
  last->gameObject().SetActive(false);

  // These two are placed by their centres from the top right corner. Pause sits at x = -24 - 52 =
  // -76 and speed at -200, which leaves 20 units between the two 104-wide icons.
  buSetting = UiLayout::IconButton(
      "buSetting", hud,
      UiLayout::At({1, 1}, {-kMargin - kIcon / 2, -kMargin - kIcon / 2}, {kIcon, kIcon}),
      {"ui/pause.svg"});
  buFaster = UiLayout::IconButton(
      "buFaster", hud,
      UiLayout::At({1, 1}, {-kMargin - kIcon - 20 - kIcon / 2, -kMargin - kIcon / 2},
                   {kIcon, kIcon}),
      {"ui/speed_x2.svg"});
  ColourFaster();
}

// Called from the controller's Start, once the level has been cloned in Awake. It needs the
// widgets from Build, since a button missing now is not wired by a later call.
void MainCode_Gameplay::GameplayUI::Init() {
  // Hidden before the wave text is written, because SetWaveText can only switch the label on.
  if (objLastWave) objLastWave->SetActive(false);
  // Guards against a second Init adding a second handler: one tap would then toggle the speed
  // twice and end where it began.
  if (!connected_) {
    connected_ = true;
    if (eng::UIButton* b = buSetting.get()) b->onClick.Add([this, b] { SetButton(b); });
    if (eng::UIButton* b = buFaster.get()) b->onClick.Add([this, b] { SetButton(b); });
  }
  const TheLevel* level = TheLevel::GetInstance();
  const TheLevel::LevelConfig* config = level ? &level->thisLevelConfig : nullptr;
  SetWaveText(0, config ? config->iNUMBER_OF_WAVE() : 0);
  // The starting hearts and coins depend on the mode being played; without a level or a mode both
  // counters show 0.
  const TheLevel::LevelConfig::ModeConfig* mode = config ? config->CURRENT_MODE() : nullptr;
  SetHeartText(mode ? mode->iHEART() : 0);
  SetCoinText(mode ? mode->iCOIN() : 0);
  // Undone in OnDisable, which the controller calls from its own; the two must name the same
  // handler.
  TheEventManager::OnStartNewWave.Subscribe(this, &GameplayUI::HandleOnStartNewWave);
  ColourFaster();
}

void MainCode_Gameplay::GameplayUI::OnDisable() {
  TheEventManager::OnStartNewWave.Unsubscribe(this, &GameplayUI::HandleOnStartNewWave);
}

void MainCode_Gameplay::GameplayUI::SetButton(eng::UIButton* _bu) {
  if (!_bu) return;
  if (_bu == buSetting.get()) {
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::pause);
  } else if (_bu == buFaster.get()) {
    if (MainCode_Gameplay* game = MainCode_Gameplay::GetInstance()) {
      GameStatus& status = game->thisGameStatus;
      // Only normal leads to faster; faster, and pause as well, lead back to normal. Going through
      // the setter matters, as it also changes the engine's time scale.
      status.eSPEED(status.eSpeed != SPEED::normal ? SPEED::normal : SPEED::faster);
    }
    // The tint does not follow the speed by itself, so it is redone after the change.
    ColourFaster();
  }
  PlayClick();
}

void MainCode_Gameplay::GameplayUI::ColourFaster() {
  eng::UIButton* button = buFaster.get();
  if (!button) return;
  const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  // Compares the speed in force, so a call during a pause, or without a controller, gives the dim
  // tint.
  const bool faster = game && game->thisGameStatus.eSpeed == SPEED::faster;
  if (auto* image = button->gameObject().GetComponent<eng::UIImage>())
    image->color = faster ? kFasterOn : kFasterOff;
}

void MainCode_Gameplay::GameplayUI::SetHeartText(int _heart) {
  if (!txtHeart) return;
  // With a cap of 30, 29 hearts read "29", while 30 or more read "30/30"; a count above the cap is
  // never shown.
  const int cap = TheLevelConfig::Current().iMAX_OF_HEART();
  // Without a configured cap there is nothing to write twice.
  if (cap <= 0 || _heart < cap)
    txtHeart->text = std::to_string(_heart);
  else
    txtHeart->text = std::to_string(cap) + "/" + std::to_string(cap);
}

void MainCode_Gameplay::GameplayUI::SetCoinText(int _coin) {
  if (txtCoin) txtCoin->text = std::to_string(_coin);
}

void MainCode_Gameplay::GameplayUI::SetWaveText(int _wave, int _maxWave) {
  if (txtWave) txtWave->text = std::to_string(_wave) + "/" + std::to_string(_maxWave);
  // With 15 waves the label appears as the text becomes "15/15". Lower numbers do not hide it
  // again; that takes Init or ShowLastWaveLabel.
  if (_wave == _maxWave && objLastWave) objLastWave->SetActive(true);
}

void MainCode_Gameplay::GameplayUI::ShowBloodIma() {
  // A heart lost while the overlay is still on leaves it as it is. This class does not switch it
  // off again after Build.
  if (objBloodIma && !objBloodIma->activeSelf()) objBloodIma->SetActive(true);
}

void MainCode_Gameplay::GameplayUI::ShowLastWaveLabel(bool _bool) {
  if (objLastWave) objLastWave->SetActive(_bool);
}

void MainCode_Gameplay::GameplayUI::HandleOnStartNewWave() {
  TheLevel* level = TheLevel::GetInstance();
  if (!level) return;
  const TheLevel::Wave* wave = level->thisWaveManager.CURRENT_WAVE();
  // The wave index counts from 0: index 0 of 15 reads "1/15", and index 14 reads "15/15" and
  // brings up the last-wave label. No current wave is shown as wave 1.
  SetWaveText((wave ? wave->iIndexWave : 0) + 1, level->thisLevelConfig.iNUMBER_OF_WAVE());
}

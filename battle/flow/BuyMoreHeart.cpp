/*
 * Sells hearts for gems on top of the gold button's labels, click handling and gem event. Two
 * conditions apply here: the hearts must be below the level configuration's cap, and the profile
 * must hold the price.
 */
#include "battle/flow/BuyMoreHeart.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/level/TheLevel.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheLevelConfig.h"
#include "engine/GameObject.h"
#include "engine/ui/UIText.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;

ThePlayer* Wallet() {
  TheLevel* level = TheLevel::GetInstance();
  return level ? level->thisPlayer.get() : nullptr;
}

// False without a wallet too, so the button then turns grey.
bool BelowCap() {
  ThePlayer* wallet = Wallet();
  return wallet && wallet->iHEART() < TheLevelConfig::Current().iMAX_OF_HEART();
}

}  // namespace

void BuyMoreHeart::Start() {
  BuyMoreMoney::Start();
  // Replaces the text the base Start has just written, which ends in a dollar sign.
  if (eng::UIText* t = txtValueToAdd.get()) t->text = "+" + std::to_string(iValueMoneyToAdd);
}

void BuyMoreHeart::Buy() {
  ThePlayer* wallet = Wallet();
  if (!wallet) return;
  if (!BelowCap()) {
    TheAudioManager::SoundManager::Play(SOUND::ui_click);
    return;
  }
  TheDataManager* data = TheDataManager::GetInstance();
  if (data && data->PLAYER_DATA.iPlayerGem >= iPriceGem) {
    data->PLAYER_DATA.iPlayerGem -= iPriceGem;
    // Not capped: a purchase just below the cap may go above it.
    wallet->iHEART(wallet->iHEART() + iValueMoneyToAdd);
    // Posted after the hearts are added, because the handler it triggers colours this button from
    // the heart count.
    TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
    TheAudioManager::SoundManager::Play(SOUND::sfx_coin);
    PlayEffect();
  }
  // Also reached when the gems are short; nothing has been paid then.
  HandleOnUpdateUI();
}

void BuyMoreHeart::HandleOnUpdateUI() {
  BuyMoreMoney::HandleOnUpdateUI();
  // The cap decides the colour that stays.
  Colour(BelowCap());
}

BuyMoreHeart* BuyMoreHeart::Build(eng::GameObject* parent, const UiLayout::Place& place, int _price,
                                  int _amount) {
  auto* buy = BuildButton(parent, place, "heart")->AddComponent<BuyMoreHeart>();
  buy->Attach(_price, _amount);
  return buy;
}

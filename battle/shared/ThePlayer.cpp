/*
 * Stores hearts and gold and posts every write on the event bus, the constructor's first values
 * included.
 */
#include "battle/shared/ThePlayer.h"

#include "audio/TheAudioManager.h"
#include "core/TheEventManager.h"

ThePlayer::ThePlayer(int _coin, int _heart) {
  iHEART(_heart);
  iMONEY(_coin);
}

void ThePlayer::iHEART(int value) {
  // Compared before the store: going from 5 to 3 posts one loss, and the constructor's rise from 0
  // none.
  if (value < iHeart) {
    TheEventManager::PostMyGameEvent_OnHeartLost();
    TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfx_lost_heart);
  }
  iHeart = value;
  if (value <= 0) {
    iHeart = 0;
    TheEventManager::PostMyGameEvent_OnGameover();
  }
  TheEventManager::PostMyGameEvent_OnHeartChanged(iHeart);
}

void ThePlayer::iMONEY(int value) {
  iMoney = value < 0 ? 0 : value;
  TheEventManager::PostMyGameEvent_OnMoneyChanged(value);
}

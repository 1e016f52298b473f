/*
 * Keeps the player's hearts and coins and passes new totals to the battle's UI when a game exists.
 * Losing hearts also triggers the blood effect and a sound, and running out ends the battle if a
 * level is present.
 */
#include "battle/flow/ThePlayer.h"

#include "audio/TheAudioManager.h"
#include "battle/flow/GameplayUI.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/TheLevel.h"

ThePlayer::ThePlayer(int _coin, int _heart) {
  iHEART(_heart);
  iMONEY(_coin);
}

void ThePlayer::iHEART(int value) {
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  if (value < iHeart) {
    if (game) game->thisGameplayUI->ShowBloodIma();
    TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfx_lost_heart);
  }
  // Overwritten only after the comparison above, which needs the old total to detect a loss.
  iHeart = value;
  if (value <= 0) {
    iHeart = 0;
    if (TheLevel::GetInstance() && game)
      game->thisGameStatus.eGAME_STATUS(MainCode_Gameplay::GameStatus::GAME_STATUS::gameover);
  }
  if (game) game->thisGameplayUI->SetHeartText(iHeart);
}

void ThePlayer::iMONEY(int value) {
  iMoney = value < 0 ? 0 : value;
  if (MainCode_Gameplay* game = MainCode_Gameplay::GetInstance())
    game->thisGameplayUI->SetCoinText(value);
}

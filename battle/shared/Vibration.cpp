/*
 * Buzzes the device for 400 ms if the player data has vibration on; without a data manager it does
 * nothing.
 */
#include "battle/shared/Vibration.h"

#include "data/TheDataManager.h"
#include "engine/platform/Device.h"

namespace {
constexpr int kVibrationMs = 400;
}  // namespace

void Vibration::Vibrate() {
  TheDataManager* data = TheDataManager::GetInstance();
  const ThePlayerData* profile = data ? &data->PLAYER_DATA : nullptr;
  if (profile && profile->isVibration) eng::Device::Vibrate(kVibrationMs);
}

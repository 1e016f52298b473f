/*
 * Finds a platform's record and chooses the current one.
 */
#include "data/InfoGameDataManager.h"

void InfoGameDataManager::Init() {
  // The pointer leads into the list, so run Init() again after the list changes.
  _current = Get(TARGET_STORE);
  if (!_current) _current = Get(TheEnumManager::PLATFORM::google_play);
}

InfoGame* InfoGameDataManager::Get(TheEnumManager::PLATFORM _p) {
  for (InfoGame& record : MAIN_LIST())
    if (record.ePlatform == _p) return &record;
  return nullptr;
}

#pragma once
#include "core/TheEnumManager.h"
#include "core/TheGeneric.h"
#include "data/InfoGame.h"

// The per-store platform records; the one of the build's target store is current, with
// the google_play record as the fallback.
class InfoGameDataManager : public TheGeneric<InfoGame> {
 public:
  TheEnumManager::PLATFORM TARGET_STORE = TheEnumManager::PLATFORM::google_play;

  void Init();
  InfoGame* Get(TheEnumManager::PLATFORM _p);
  using TheGeneric<InfoGame>::Get;
  // nullptr when neither the target store nor google_play has a record.
  const InfoGame* CURRENT() const { return _current; }

 private:
  const InfoGame* _current = nullptr;
};

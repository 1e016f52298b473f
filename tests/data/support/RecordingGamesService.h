#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/GamesService.h"

// Registers itself as the live games service for its lifetime and records every unlock.
class RecordingGamesService : public GamesService {
 public:
  RecordingGamesService() { SetCurrent(this); }
  ~RecordingGamesService() override { SetCurrent(nullptr); }
  void UnlockingAchievement(std::string_view _id) override { unlocked.emplace_back(_id); }

  std::vector<std::string> unlocked;
};

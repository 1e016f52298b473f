#pragma once
#include <string_view>

// The profile's statistics unlock achievements through whichever games-service component
// is alive. That component lives in services/, above this folder, so it registers itself
// here on creation and clears itself on destruction; with none registered, nothing is asked.
class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual void UnlockingAchievement(std::string_view _id) = 0;

  static GamesService* Current() { return current_; }
  static void SetCurrent(GamesService* service) { current_ = service; }

 private:
  inline static GamesService* current_ = nullptr;
};

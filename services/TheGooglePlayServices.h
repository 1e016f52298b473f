#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/MySingleton.h"
#include "data/GamesService.h"
#include "services/GamesServiceClient.h"

class AchievementScreen;
class LeaderboardScreen;

// Signs the player in to the games service, unlocks achievements, posts the leaderboard
// score and opens the service's achievements and leaderboard screens. Lives for the whole
// run; it is also the games service the profile's statistics report to.
class TheGooglePlayServices : public MySingleton<TheGooglePlayServices>, public GamesService {
 public:
  static constexpr std::string_view kSuccess = "GooglePlayServices is success";
  static constexpr std::string_view kFail = "GooglePlayServices is fail";
  static constexpr float kSignInDelay = 1;  // seconds after the first frame

  TheGooglePlayServices();

  bool isConnectedToGooglePlayServices = false;

  // Does nothing when connected or while a sign-in is under way; the result arrives on a
  // later frame through ProcessAuthentication.
  void SignIn();
  void ProcessAuthentication(bool _success);
  void HandleOnLoginSuccess();
  std::string GetUserName() const;

  // Does not test the connection: the service keeps reports made while signed out.
  void UnlockingAchievement(std::string_view _id) override;
  // Only when connected.
  void PostingScoreToLeaderboard(int64_t _score);
  // Open the service's screen when connected, otherwise sign in.
  void ShowingAchievementsUI();
  void ShowingLeaderboardI();

  const GamesServiceClient& client() const { return client_; }
  AchievementScreen* achievementScreen() const { return achievements_; }
  LeaderboardScreen* leaderboardScreen() const { return leaderboard_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine IeAuthenticate();
  void SetPlayerName() const;

  std::string LEADERBOARD_ID;
  GamesServiceClient client_;
  bool signingIn_ = false;
  AchievementScreen* achievements_ = nullptr;
  LeaderboardScreen* leaderboard_ = nullptr;
};

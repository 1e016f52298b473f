/*
 * Signs the player in shortly after the start and gives the game access to achievements and a
 * leaderboard. One client holds the service's data and is shared with the two screens built in
 * Awake. Sign-in runs from SignIn through IeAuthenticate to ProcessAuthentication, which sets the
 * connected flag and posts the result; score posting and both screens depend on that flag.
 */
#include "services/TheGooglePlayServices.h"

#include <nlohmann/json.hpp>

#include "core/GPGSIds.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AchievementList.h"
#include "services/AchievementScreen.h"
#include "services/LeaderboardScreen.h"

namespace {
// Shared by AddState and RemoveState, which have to use the same key.
constexpr const char* kStateName = "gamesService";

// The identifiers come from the settings file; a bad entry keeps its default and is logged.
std::string ConfigureIds() {
  std::string error;
  if (!GPGSIds::ConfigureFromSettings(&error)) eng::Log::Warning(error);
  return GPGSIds::leaderboard;
}
}  // namespace

// Members are initialised in the order of their declaration, so LEADERBOARD_ID has to be declared
// before client_, which is built from it.
TheGooglePlayServices::TheGooglePlayServices()
    : LEADERBOARD_ID(ConfigureIds()), client_(AchievementList::Ids(), {LEADERBOARD_ID}) {}

void TheGooglePlayServices::Awake() {
  MySingleton::Awake();
  if (IsDuplicate()) return;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  client_.Load();
  GamesService::SetCurrent(this);

  eng::GameObject* canvas = GamesServiceScreen::CreateCanvas(&gameObject());
  achievements_ = AchievementScreen::Create(canvas, client_);
  leaderboard_ = LeaderboardScreen::Create(canvas, client_, LEADERBOARD_ID);

  // The callback captures a bare this, so OnDestroy has to remove the state before the object
  // goes. "screen" is null while neither screen is showing.
  eng::Automation::AddState(kStateName, [this] {
    nlohmann::json state;
    state["signedIn"] = isConnectedToGooglePlayServices;
    state["achievementsUnlocked"] = client_.UnlockedIds();
    state["screen"] = achievements_->IsShowing()  ? nlohmann::json("achievements")
                      : leaderboard_->IsShowing() ? nlohmann::json("leaderboard")
                                                  : nlohmann::json();
    return state;
  });
}

void TheGooglePlayServices::OnEnable() {
  TheEventManager::OnLoginSuccess.Subscribe(this, &TheGooglePlayServices::HandleOnLoginSuccess);
}

void TheGooglePlayServices::OnDisable() {
  TheEventManager::OnLoginSuccess.Unsubscribe(this, &TheGooglePlayServices::HandleOnLoginSuccess);
  signingIn_ = false;  // its routine has stopped with the object
}

void TheGooglePlayServices::Start() {
  Invoke("SignIn", kSignInDelay, [this] { SignIn(); });
}

void TheGooglePlayServices::OnDestroy() {
  if (GamesService::Current() != this) return;  // a duplicate that never registered
  GamesService::SetCurrent(nullptr);
  eng::Automation::RemoveState(kStateName);
}

void TheGooglePlayServices::SignIn() {
  // Does nothing when connected or while an attempt is running, so repeated calls cannot start
  // parallel sign-ins.
  if (isConnectedToGooglePlayServices || signingIn_) return;
  signingIn_ = true;
  StartRoutine(IeAuthenticate());
}

eng::Routine TheGooglePlayServices::IeAuthenticate() {
  // The service answers on a later frame, as a network sign-in would.
  co_await eng::NextFrame();
  // Cleared before the result is processed, so a handler of the failure event can call SignIn
  // again at once.
  signingIn_ = false;
  ProcessAuthentication(client_.Authenticate());
}

void TheGooglePlayServices::ProcessAuthentication(bool _success) {
  if (!_success) {
    isConnectedToGooglePlayServices = false;
    TheEventManager::PostEvent_OnLoginFail();
    eng::Log::Info(kFail);
    return;
  }
  // Set before the event is posted, so subscribers already find the service connected.
  isConnectedToGooglePlayServices = true;
  TheEventManager::PostEvent_OnLoginSuccess();
  eng::Log::Info(kSuccess);
  // HandleOnLoginSuccess sets the name as well, which covers a success posted from elsewhere;
  // writing the same name again changes nothing.
  SetPlayerName();
}

void TheGooglePlayServices::HandleOnLoginSuccess() {
  SetPlayerName();
}

void TheGooglePlayServices::SetPlayerName() const {
  // Without a data manager the name is simply not stored.
  if (TheDataManager* data = TheDataManager::GetInstance())
    data->PLAYER_DATA.strPLAYER_NAME = GetUserName();
}

std::string TheGooglePlayServices::GetUserName() const {
  return client_.UserName();
}

void TheGooglePlayServices::UnlockingAchievement(std::string_view _id) {
  // Passed to the client whether or not the player is signed in, unlike a score.
  client_.ReportProgress(_id, 100);
}

void TheGooglePlayServices::PostingScoreToLeaderboard(int64_t _score) {
  // A score posted while signed out is dropped, not kept for later.
  if (!isConnectedToGooglePlayServices) return;
  client_.ReportScore(LEADERBOARD_ID, _score);
}

void TheGooglePlayServices::ShowingAchievementsUI() {
  if (isConnectedToGooglePlayServices)
    achievements_->Show();
  else
    SignIn();
}

void TheGooglePlayServices::ShowingLeaderboardI() {
  if (isConnectedToGooglePlayServices)
    leaderboard_->Show();
  else
    SignIn();
}

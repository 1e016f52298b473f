/*
 * Turns game moments into named analytics records and writes them to the sink. The specific Log
 * methods build a name, a parameter and a value, then pass through LogEvent or SetUserProperty,
 * the two routes to the sink. Start runs a dependency check that only records and logs its result:
 * writing does not wait for it.
 */
#include "services/TheFirebaseManager.h"

#include <string>

#include "data/ThePlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
using EVENTS = TheFirebaseManager::EVENTS;

// The text comes from the EnumNames table in the header, so changing an entry there changes the
// name that reaches analytics.
std::string Name(EVENTS _event) {
  return std::string(eng::EnumName(_event));
}

// Analytics speak of the modes by their menu names, not by their star colours.
std::string_view ModeName(TheEnumManager::STAR _mode) {
  static constexpr std::string_view names[] = {"easy", "normal", "hard"};
  // The mode's numeric value is the index: 0 gives "easy", 2 gives "hard". Anything outside 0 to 2
  // gives empty text, which LogModeEvent would turn into a parameter such as "victory_".
  const int i = int(_mode);
  return i >= 0 && i < int(std::size(names)) ? names[i] : std::string_view{};
}

std::string LevelText(const ThePlayerData& _data) {
  return "level " + std::to_string(_data.iCurrentLevel);
}
std::string StarLevelText(const ThePlayerData& _data) {
  return std::string(eng::EnumName(_data.eStarMode)) + " " + std::to_string(_data.iCurrentLevel);
}
}  // namespace

TheFirebaseManager::TheFirebaseManager(AnalyticsSink sink) : sink_(std::move(sink)) {}

void TheFirebaseManager::Awake() {
  MySingleton::Awake();
  // Only the instance that MySingleton keeps is made to survive scene changes.
  if (IsDuplicate()) return;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void TheFirebaseManager::Start() {
  StartRoutine(IeCheckDependencies());
}

eng::Routine TheFirebaseManager::IeCheckDependencies() {
  // The check completes on a later frame, as a library's asynchronous check would.
  co_await eng::NextFrame();
  const AnalyticsSink::DependencyStatus status = sink_.CheckDependencies();
  // Set before the result is examined, so IS_CHECKED means finished, not available.
  checked_ = true;
  if (status == AnalyticsSink::DependencyStatus::Available)
    eng::Log::Info(kReady);
  else
    eng::Log::Error(std::string(kNotReady) + std::string(eng::EnumName(status)));
}

void TheFirebaseManager::LogEvent(std::string_view _name, std::string_view _paraName,
                                  int _paraValue) {
  sink_.Write(AnalyticsSink::KIND::event, _name, _paraName, _paraValue);
}

void TheFirebaseManager::LogEvent(std::string_view _name, std::string_view _paraName,
                                  std::string_view _paraValue) {
  // The view is copied into a string, so the value handed to the sink does not depend on the
  // caller's buffer.
  sink_.Write(AnalyticsSink::KIND::event, _name, _paraName, std::string(_paraValue));
}

void TheFirebaseManager::SetUserProperty(std::string_view _name, std::string_view _property) {
  // A user property has no parameter: that slot stays empty and the property's text travels as the
  // value.
  sink_.Write(AnalyticsSink::KIND::user_property, _name, {}, std::string(_property));
}

void TheFirebaseManager::LogLevelStart(const ThePlayerData& _data) {
  // At level 7 this writes "level 7" under start_level, then the star mode's name followed by 7
  // under victory.
  SetUserProperty(Name(EVENTS::start_level), LevelText(_data));
  SetUserProperty(Name(EVENTS::victory), StarLevelText(_data));
}

void TheFirebaseManager::LogBattleEnd(bool _isVictory, const ThePlayerData& _data) {
  const std::string name = Name(_isVictory ? EVENTS::victory : EVENTS::gameover);
  // Both texts go under the same key, the star-mode text last.
  SetUserProperty(name, LevelText(_data));
  SetUserProperty(name, StarLevelText(_data));
}

void TheFirebaseManager::LogModeEvent(EVENTS _event, STAR _mode, int _level) {
  const std::string name = Name(_event);
  // A victory at level 7 in mode 1 writes event "victory" twice: first with parameter
  // "victory_normal" = 7, then with "victory" = 7.
  LogEvent(name, name + "_" + std::string(ModeName(_mode)), _level);
  LogEvent(name, name, _level);
}

void TheFirebaseManager::LogVictory(STAR _mode, int _level) {
  LogModeEvent(EVENTS::victory, _mode, _level);
}

void TheFirebaseManager::LogGameover(STAR _mode, int _level) {
  LogModeEvent(EVENTS::gameover, _mode, _level);
}

void TheFirebaseManager::LogUsePowerUp(std::string_view _powerUpName) {
  LogEvent(Name(EVENTS::use_power_up), "used", _powerUpName);
}

void TheFirebaseManager::LogBuyCurrency(TheEnumManager::KIND_OF_GEM _kind, int _amount) {
  // All purchases share the event buy_item; the parameter name tells currency, power-up and VIP
  // apart.
  LogEvent(Name(EVENTS::buy_item), "buy_" + std::string(eng::EnumName(_kind)), _amount);
}

void TheFirebaseManager::LogBuyPowerUp(std::string_view _powerUpName) {
  LogEvent(Name(EVENTS::buy_item), "buy_power_up", _powerUpName);
}

void TheFirebaseManager::LogBuyVip(std::string_view _vipName) {
  LogEvent(Name(EVENTS::buy_item), "buy_vip", _vipName);
}

void TheFirebaseManager::LogWatchAd(std::string_view _rewardId) {
  // Receives the whole identifier, prefix included, and is called by the ads manager even when no
  // payout matched.
  LogEvent(Name(EVENTS::watch_ad), "video_reward", _rewardId);
}

void TheFirebaseManager::LogMissionGift(std::string_view _missionId) {
  const std::string name = Name(EVENTS::get_mission_gift);
  // With nothing further to distinguish, the event's name serves as the parameter name too;
  // LogDailyGift does the same.
  LogEvent(name, name, _missionId);
}

void TheFirebaseManager::LogDailyGift(int _day) {
  const std::string name = Name(EVENTS::get_daily_gift);
  LogEvent(name, name, _day);
}

void TheFirebaseManager::LogCompleteGame() {
  const std::string name = Name(EVENTS::complete_game);
  // There is no value to report, so the name is both key and text.
  SetUserProperty(name, name);
}

#pragma once
#include <string_view>

#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "engine/Fields.h"
#include "services/AnalyticsSink.h"

class ThePlayerData;

// Forwards the game's analytics events and user properties to the analytics sink. Every
// event name and user-property key is the name of an EVENTS value. Lives for the whole run.
class TheFirebaseManager : public MySingleton<TheFirebaseManager> {
 public:
  enum class EVENTS : int32_t {
    start_level,
    victory,
    gameover,
    use_power_up,
    buy_item,
    watch_ad,
    get_mission_gift,
    get_daily_gift,
    complete_game
  };
  using STAR = TheEnumManager::STAR;

  static constexpr std::string_view kReady = "FIREBASE IS READY!!!";
  static constexpr std::string_view kNotReady = "Could not resolve all Firebase dependencies: ";

  explicit TheFirebaseManager(AnalyticsSink sink = AnalyticsSink());

  void LogEvent(std::string_view _name, std::string_view _paraName, int _paraValue);
  void LogEvent(std::string_view _name, std::string_view _paraName, std::string_view _paraValue);
  void SetUserProperty(std::string_view _name, std::string_view _property);

  // The game's analytics calls, one per place that reports.
  // Level driver, first frame: "level N" and "<star mode> N".
  void LogLevelStart(const ThePlayerData& _data);
  // Battle controller when the battle ends: both properties under victory or gameover.
  void LogBattleEnd(bool _isVictory, const ThePlayerData& _data);
  // Victory and game-over screens: the per-mode parameter, then the plain one.
  void LogVictory(STAR _mode, int _level);
  void LogGameover(STAR _mode, int _level);
  void LogUsePowerUp(std::string_view _powerUpName);
  // Currency package delivered: "buy_gold", "buy_gem" or "buy_energy" = the amount added.
  void LogBuyCurrency(TheEnumManager::KIND_OF_GEM _kind, int _amount);
  void LogBuyPowerUp(std::string_view _powerUpName);
  void LogBuyVip(std::string_view _vipName);
  void LogWatchAd(std::string_view _rewardId);
  void LogMissionGift(std::string_view _missionId);
  void LogDailyGift(int _day);
  void LogCompleteGame();

  // The start-up check has finished (either way).
  bool IS_CHECKED() const { return checked_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Routine IeCheckDependencies();
  void LogModeEvent(EVENTS _event, STAR _mode, int _level);

  AnalyticsSink sink_;
  bool checked_ = false;
};

template <>
struct eng::EnumNames<TheFirebaseManager::EVENTS> {
  static constexpr std::string_view names[] = {
      "start_level", "victory",          "gameover",       "use_power_up", "buy_item",
      "watch_ad",    "get_mission_gift", "get_daily_gift", "complete_game"};
};

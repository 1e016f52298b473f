#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/MySingleton.h"
#include "data/InfoGameDataManager.h"
#include "data/PlayerDataFile.h"
#include "data/ThePlayerData.h"
#include "data/TimeManager.h"
#include "engine/Fields.h"

// Owner of the player profile, the network time and the platform record. Loads the
// profile at start-up (or creates a first-time one), and saves it whenever the player's
// wealth changes, every 120 s of game time, when the app goes to the background and at
// the end of the run.
class TheDataManager : public MySingleton<TheDataManager> {
 public:
  enum class MODE : int32_t { release, debug };
  enum class PHONE : int32_t { phone, tablet };

  // Values that come from the settings file.
  struct Config {
    std::string saveKey;         // 21 characters: lower-case letters, then digits
    std::string timeServiceUrl;  // empty: no request, the date stays unknown
    std::string dataFolder;      // empty: the engine's data folder
    MODE mode = MODE::release;   // debug opens every level and mode and records no stars
    // "/save/key", "/network_time/url" and "/build/mode" of the loaded settings.
    static Config FromSettings();
  };

  // What the data manager asks of the pop-up and scene manager, which sits above this
  // folder; whoever builds the UI fills these. Unset hooks do nothing.
  struct UiHooks {
    std::function<void()> showSaving;
    std::function<void(float delay)> hideSaving;
    std::function<void()> openMainMenu;
    // A short line for the player, shown for seconds of real time.
    std::function<void(const std::string& text, float seconds)> showNotice;
  };
  // What the player is told when a save fails and while it is retried, and when a
  // profile starts over because neither file could be read.
  static constexpr std::string_view kSaveFailedNotice =
      "Your progress could not be saved. Retrying...";
  static constexpr std::string_view kSaveRecoveredNotice = "Progress saved.";
  static constexpr float kSaveRetrySeconds = 5;  // real time between retries
  static void SetUiHooks(UiHooks hooks);

  explicit TheDataManager(Config config = Config::FromSettings());
  ~TheDataManager() override;

  eng::TemplatePath OBJ_CURRENT_LEVEL_PREFAB;
  MODE eMode = MODE::release;
  PHONE ePhone = PHONE::phone;
  bool bShowDebugUI = false;
  bool bShowDebugLog = false;
  int iLevelToTest = 0;
  InfoGameDataManager INFO_GAME_MANAGER;
  ThePlayerData PLAYER_DATA;
  TimeManager TIME_MANAGER;

  MODE eMODE() const { return eMode; }
  bool IS_SAVING() const { return isSaving; }
  // The last save failed and is being retried.
  bool SAVE_FAILING() const { return saveFailing_; }
  const std::string& PATH() const { return PATH_OF_PLAYER_DATA_XML; }

  void SaveAuto();
  void SaveHard();
  void ResetAllData();
  void ResetGame() {}
  // A mobile app in the background may be killed without its destruction hook.
  void OnApplicationPause(bool paused);

  static void DebugLog(std::string_view _content);

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LoadDataPlayer();
  nlohmann::json ProfileState() const;
  std::optional<ThePlayerData> DeserialzerPlayerData();
  bool SaveDataPlayer();
  bool NewProfile();  // false when the new profile could not be saved
  eng::Routine IeAutoSave();
  eng::Routine IeRetrySave();
  static void Notify(std::string text, float seconds);

  void HandleOnSavingDataBegin();
  void HandleOnSavingDataDone();
  void HandleOnUpdatePlayerGem();

  Config config_;
  std::string PATH_OF_PLAYER_DATA_XML;
  std::unique_ptr<PlayerDataFile> file_;
  bool isSaving = false;
  bool saveFailing_ = false;
  bool subscribed_ = false;
};

template <>
struct eng::EnumNames<TheDataManager::MODE> {
  static constexpr std::string_view names[] = {"release", "debug"};
};
template <>
struct eng::EnumNames<TheDataManager::PHONE> {
  static constexpr std::string_view names[] = {"phone", "tablet"};
};

#include "data/TheDataManager.h"

#include <filesystem>
#include <optional>

#include "core/TheEventManager.h"
#include "engine/Automation.h"
#include "engine/ContentPath.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"

namespace {

TheDataManager::UiHooks& Hooks() {
  static TheDataManager::UiHooks hooks;
  return hooks;
}

// A notice given before the UI is there (at start-up) waits for it.
struct PendingNotice {
  std::string text;
  float seconds = 0;
};
std::optional<PendingNotice>& Pending() {
  static std::optional<PendingNotice> pending;
  return pending;
}

constexpr float kAutoSaveSeconds = 120;

// Levels are numbered from 1 without gaps, so the first missing template ends the campaign.
int CampaignLevels() {
  int count = 0;
  std::error_code ec;
  while (count < ThePlayerData::kMaxCampaignLevels &&
         std::filesystem::is_regular_file(
             eng::ContentPath() + "/Levels/Level_" + std::to_string(count + 1) + ".json", ec))
    ++count;
  return count;
}
constexpr float kSavingPopupHideDelay = 1;

}  // namespace

TheDataManager::Config TheDataManager::Config::FromSettings() {
  Config config;
  config.saveKey = eng::Settings::GetString("/save/key");
  // The shipped settings name the public service; without a settings file (tests, tools)
  // there is no address and the date stays unknown instead of reaching out.
  config.timeServiceUrl = eng::Settings::GetString("/network_time/url");
  std::string mode = eng::Settings::GetString("/build/mode", "release");
  if (!eng::EnumParse(mode, config.mode))
    eng::Log::Warning("settings: /build/mode is \"" + mode + "\", expected release or debug");
  return config;
}

void TheDataManager::SetUiHooks(UiHooks hooks) {
  Hooks() = std::move(hooks);
  if (Pending() && Hooks().showNotice) {
    Hooks().showNotice(Pending()->text, Pending()->seconds);
    Pending().reset();
  }
}

void TheDataManager::Notify(std::string text, float seconds) {
  if (Hooks().showNotice)
    Hooks().showNotice(text, seconds);
  else
    Pending() = PendingNotice{std::move(text), seconds};
}

TheDataManager::TheDataManager(Config config)
    : eMode(config.mode), TIME_MANAGER(config.timeServiceUrl), config_(std::move(config)) {}

TheDataManager::~TheDataManager() = default;

void TheDataManager::DebugLog(std::string_view _content) {
  const TheDataManager* self = GetInstance();
  if (self && self->bShowDebugLog) eng::Log::Info(_content);
}

void TheDataManager::Awake() {
  MySingleton::Awake();
  // A copy from a reloaded start scene must not touch the save file with its own profile.
  if (IsDuplicate()) return;
  eng::Device::KeepScreenAwake(true);
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  TIME_MANAGER.Init(*this);
  // The platform records (links, addresses, ad identifiers) ship with the catalog; a
  // manager given its records beforehand (tests) keeps them.
  if (INFO_GAME_MANAGER.MAIN_LIST().empty())
    if (auto records = eng::Resources::LoadAssets<InfoGame>("catalog/InfoGame"))
      for (const InfoGame& r : *records) INFO_GAME_MANAGER.MAIN_LIST().push_back(r);
  INFO_GAME_MANAGER.Init();

  const std::string folder =
      config_.dataFolder.empty() ? eng::Storage::DataFolder() : config_.dataFolder;
  if (!folder.empty()) PATH_OF_PLAYER_DATA_XML = folder + "/PlayerData.xml";
  TheEncryptionManager cipher(config_.saveKey);
  if (!cipher.IS_VALID_KEY()) {
    // Saving with no key would write a file nothing can read back; keep the old one.
    eng::Log::Error("the save key from the settings is shorter than 16 bytes: saving is off");
    PATH_OF_PLAYER_DATA_XML.clear();
  } else if (!TheEncryptionManager::IsWellFormedKey(config_.saveKey)) {
    eng::Log::Warning("the save key is not 21 lower-case letters then digits");
  }
  file_ = std::make_unique<PlayerDataFile>(PATH_OF_PLAYER_DATA_XML, std::move(cipher));
  ThePlayerData::iCAMPAIGN_LEVELS(CampaignLevels());

  LoadDataPlayer();
  StartRoutine(IeAutoSave());
  eng::Automation::AddState("profile", [this] { return ProfileState(); });
}

void TheDataManager::Update() {
  if (IsDuplicate()) return;
  if (eng::Input::wentToBackground()) OnApplicationPause(true);
  if (eng::Input::cameToForeground()) OnApplicationPause(false);
}

nlohmann::json TheDataManager::ProfileState() const {
  const ThePlayerData& p = PLAYER_DATA;
  nlohmann::json stars = nlohmann::json::array();
  for (const auto& l : p.thisLevelStarManager.LIST_LEVEL_STAR)
    stars.push_back({l.iWhiteStar, l.iBlueStar, l.iYellowStar});
  nlohmann::json powerUps = nlohmann::json::object();
  for (const auto& u : p.thisPowerupData.LIST_UNIT_DATA)
    powerUps[std::string(eng::EnumName(u.ePowerUp))] = u.iValue;
  nlohmann::json vip = nlohmann::json::array();
  for (auto v : p.thisTheVipDataManager.LIST_ACTIVED_VIP_DATA)
    vip.push_back(std::string(eng::EnumName(v)));
  nlohmann::json upgrades = nlohmann::json::array();
  for (auto u : p.thisUpgradeDataManager.LIST_UPGRADE_ACTIVED)
    upgrades.push_back(std::string(eng::EnumName(u)));
  return {{"gem", p.iPlayerGem},
          {"gold", p.iPlayerGold},
          {"energy", p.iPlayerEnergy},
          {"currentLevel", p.iCurrentLevel},
          {"mode", std::string(eng::EnumName(p.eStarMode))},
          {"stars", stars},
          {"powerUps", powerUps},
          {"vip", vip},
          {"upgrades", upgrades}};
}

void TheDataManager::OnEnable() {
  if (IsDuplicate() || subscribed_) return;
  subscribed_ = true;
  TheEventManager::OnSavingDataBegin.Subscribe(this, &TheDataManager::HandleOnSavingDataBegin);
  TheEventManager::OnSavingDataDone.Subscribe(this, &TheDataManager::HandleOnSavingDataDone);
  TheEventManager::OnUpdatePlayerGem.Subscribe(this, &TheDataManager::HandleOnUpdatePlayerGem);
}

void TheDataManager::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  TheEventManager::OnSavingDataBegin.Unsubscribe(this, &TheDataManager::HandleOnSavingDataBegin);
  TheEventManager::OnSavingDataDone.Unsubscribe(this, &TheDataManager::HandleOnSavingDataDone);
  TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &TheDataManager::HandleOnUpdatePlayerGem);
}

void TheDataManager::OnDestroy() {
  if (IsDuplicate()) return;
  eng::Automation::RemoveState("profile");
  SaveDataPlayer();
}

bool TheDataManager::NewProfile() {
  PLAYER_DATA = ThePlayerData();
  PLAYER_DATA.Init();
  return SaveDataPlayer();
}

void TheDataManager::LoadDataPlayer() {
  const bool firstRun = eng::Preferences::GetInt("firsttime") == 0;
  bool onDisk = true;
  auto loaded = DeserialzerPlayerData();
  if (!loaded && !file_->QUARANTINED().empty()) {
    // Nothing could be read: say so, and where the unreadable files are kept.
    std::string kept;
    for (const std::string& path : file_->QUARANTINED())
      kept += (kept.empty() ? "" : " and ") + std::filesystem::path(path).filename().string();
    eng::Log::Error(
        "the save file and its backup could not be read: started a new profile; "
        "the unreadable files are kept as " +
        kept);
    Notify(
        "Your saved progress could not be read, so a new game was started. The old files are "
        "kept as " +
            kept,
        12);
  }
  if (loaded) {
    PLAYER_DATA = std::move(*loaded);
  } else if (firstRun) {
    onDisk = NewProfile();
  } else {
    // The file is gone although an earlier run wrote one: start over as a new player.
    ResetAllData();
  }
  // The first start is done only once a profile is on disk; marked earlier, a failed
  // first save would make the next start treat the missing file as lost and reset.
  if (firstRun && onDisk) {
    eng::Preferences::SetInt("firsttime", 1);
    eng::Preferences::Save();
  }
}

std::optional<ThePlayerData> TheDataManager::DeserialzerPlayerData() {
  if (PATH_OF_PLAYER_DATA_XML.empty()) return std::nullopt;
  if (!eng::Storage::Exists(file_->PATH()) && !eng::Storage::Exists(file_->BACKUP_PATH())) {
    DebugLog("SERIALZER: NO FILE EXITS");
    return std::nullopt;
  }
  auto data = file_->Load();
  if (data) DebugLog("SERIALZER: GET PLAYER DATA DONE!");
  return data;
}

bool TheDataManager::SaveDataPlayer() {
  if (PATH_OF_PLAYER_DATA_XML.empty() || !file_) return false;
  TheEventManager::PostMyGameEvent_OnSavingDataBegin();
  isSaving = true;
  std::string error;
  const bool saved = file_->Save(PLAYER_DATA, &error);
  isSaving = false;
  if (!saved) {
    // The files on disk are untouched; a routine tries again until a save succeeds.
    eng::Log::Warning("saving the player profile failed: " + error);
    if (!saveFailing_ && !gameObject().isDestroyed()) {
      saveFailing_ = true;
      Notify(std::string(kSaveFailedNotice), kSaveRetrySeconds + 1);
      StartRoutine(IeRetrySave());
    }
    return false;
  }
  if (saveFailing_) {
    saveFailing_ = false;
    Notify(std::string(kSaveRecoveredNotice), 2);
  }
  TheEventManager::PostMyGameEvent_OnSavingDataDone();
  DebugLog("SERIALZER: SAVE DONE!!!!");
  return true;
}

void TheDataManager::SaveAuto() {
  if (PLAYER_DATA.isAutoSave) SaveDataPlayer();
}

void TheDataManager::SaveHard() {
  SaveDataPlayer();
}

void TheDataManager::ResetAllData() {
  NewProfile();
  if (Hooks().openMainMenu) Hooks().openMainMenu();
}

void TheDataManager::OnApplicationPause(bool paused) {
  if (paused) SaveDataPlayer();
}

eng::Routine TheDataManager::IeRetrySave() {
  while (saveFailing_) {
    co_await eng::WaitForSecondsRealtime{kSaveRetrySeconds};
    if (saveFailing_ && !SaveDataPlayer())
      Notify(std::string(kSaveFailedNotice), kSaveRetrySeconds + 1);
  }
}

eng::Routine TheDataManager::IeAutoSave() {
  for (;;) {
    co_await eng::WaitForSeconds{kAutoSaveSeconds};
    SaveAuto();
  }
}

void TheDataManager::HandleOnSavingDataBegin() {
  if (Hooks().hideSaving) Hooks().hideSaving(kSavingPopupHideDelay);
}

void TheDataManager::HandleOnSavingDataDone() {
  if (Hooks().showSaving) Hooks().showSaving();
}

void TheDataManager::HandleOnUpdatePlayerGem() {
  SaveDataPlayer();
}

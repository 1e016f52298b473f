/*
 * Implements the rules that keep a player profile consistent: range clamping, first-time values,
 * star, power-up and upgrade records, unique lists and kill statistics. Clamping sends a visitor
 * through the Fields declarations, so the ranges stay beside the fields. Some lookups append a
 * default record on a miss, which then belongs to the saved profile. Kill counts pass through
 * setters that compare them with the achievement tables. The campaign length is shared
 * process-wide state and has to be set before clamping, because Fields reads it at that moment.
 */
#include "data/ThePlayerData.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "core/GPGSIds.h"
#include "data/EnemyData.h"
#include "data/GamesService.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/resources/FieldTraits.h"

namespace {

// The ids are configuration read at start-up, so the tables hold where they live.
const std::array<std::pair<int, const std::string*>, 17> kKillAchievements = {{
    {1, &GPGSIds::achievement_first_blood},
    {100, &GPGSIds::achievement_100_enemies_defeated},
    {500, &GPGSIds::achievement_500_enemies_defeated},
    {1000, &GPGSIds::achievement_1000_enemies_defeated},
    {3000, &GPGSIds::achievement_3000_enemies_defeated},
    {5000, &GPGSIds::achievement_5000_enemies_defeated},
    {7000, &GPGSIds::achievement_7000_enemies_defeated},
    {10000, &GPGSIds::achievement_10000_enemies_defeated},
    {15000, &GPGSIds::achievement_15000_enemies_defeated},
    {20000, &GPGSIds::achievement_20000_enemies_defeated},
    {25000, &GPGSIds::achievement_25000_enemies_defeated},
    {30000, &GPGSIds::achievement_30000_enemies_defeated},
    {40000, &GPGSIds::achievement_40000_enemies_defeated},
    {50000, &GPGSIds::achievement_50000_enemies_defeated},
    {70000, &GPGSIds::achievement_70000_enemies_defeated},
    {90000, &GPGSIds::achievement_90000_enemies_defeated},
    {100000, &GPGSIds::achievement_100000_enemies_defeated},
}};

const std::array<std::pair<int, const std::string*>, 4> kBossAchievements = {{
    {1, &GPGSIds::achievement_first_boss_defeated},
    {2, &GPGSIds::achievement_over_2_bosses_defeated},
    {3, &GPGSIds::achievement_over_3_bosses_defeated},
    {4, &GPGSIds::achievement_over_4_bosses_defeated},
}};

// Matches on equality, so a count has to land on a threshold: going from 99 straight to 101 does
// not unlock the entry for 100. Without a games service the call does nothing and the unlock is
// not queued.
template <size_t N>
void UnlockOnThreshold(const std::array<std::pair<int, const std::string*>, N>& table, int value) {
  GamesService* service = GamesService::Current();
  if (!service) return;
  for (const auto& [threshold, id] : table)
    if (threshold == value) service->UnlockingAchievement(*id);
}

// Keeps insertion order and leaves a value already present where it is, so adding A, B, A gives A,
// B.
template <class List, class T>
void AddOnce(List& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

template <class List, class T>
void RemoveOnce(List& list, const T& value) {
  if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

int& CampaignLevels() {
  static int levels = ThePlayerData::kMaxCampaignLevels;
  return levels;
}

// Holds each declared number to its range and each list to its length. Changes are kept
// by field path, list items sharing one, so a field is one line however many items it has.
struct Change {
  std::string first;  // what happened the first time
  int count = 0;
};

// Visitor that changes ints, records and lists; a bool or an enum matches no branch and passes
// unchanged. Nested visitors share one change map and differ in prefix, giving paths such as
// thisLevelStarManager/LIST_LEVEL_STAR/iWhiteStar.
class Bounds {
 public:
  Bounds(std::map<std::string, Change>& changes, std::string prefix)
      : changes_(changes), prefix_(std::move(prefix)) {}

  template <class T>
  void operator()(const char* name, T& value, const eng::FieldInfo& info = {}) {
    const std::string path = prefix_ + name;
    if constexpr (std::is_same_v<T, int>) {
      // std::clamp needs a lower bound that is not above the upper one, which the inner max
      // guarantees. For a star count of 7 in 0..3 the result is 3, and the note reads "7 is
      // outside 0..3, now 3".
      const double clamped = std::clamp(double(value), info.min, std::max(info.min, info.max));
      if (clamped != double(value)) {
        Note(path, std::to_string(value) + " is outside " + Range(info) + ", now " +
                       std::to_string(int(clamped)));
        value = int(clamped);
      }
    } else if constexpr (eng::FieldRecord<T>) {
      Bounds inner(changes_, path + "/");
      value.Fields(inner);
    } else if constexpr (eng::fields::kIsList<T>) {
      if (value.size() > info.maxCount) {
        Note(path, std::to_string(value.size()) + " items, more than " +
                       std::to_string(info.maxCount) + ": the rest dropped");
        // The tail is cut before the items are visited, so the earliest records survive and
        // dropped ones add no notes.
        value.resize(info.maxCount);
      }
      if constexpr (eng::FieldRecord<typename T::value_type>) {
        Bounds inner(changes_, path + "/");
        for (auto& item : value) item.Fields(inner);
      }
    }
  }

 private:
  static std::string Range(const eng::FieldInfo& info) {
    return std::to_string(int64_t(info.min)) + ".." + std::to_string(int64_t(info.max));
  }
  void Note(const std::string& path, std::string what) {
    Change& c = changes_[path];
    if (c.count++ == 0) c.first = std::move(what);
  }

  std::map<std::string, Change>& changes_;
  std::string prefix_;
};

}  // namespace

int ThePlayerData::iCAMPAIGN_LEVELS() {
  return CampaignLevels();
}

void ThePlayerData::iCAMPAIGN_LEVELS(int value) {
  // The lower limit of 1 keeps the top of the iCurrentLevel range, levels - 1, from going
  // negative.
  CampaignLevels() = std::clamp(value, 1, kMaxCampaignLevels);
}

std::vector<std::string> ThePlayerData::ClampToRanges() {
  std::map<std::string, Change> changes;
  Bounds bounds(changes, "");
  Fields(bounds);
  std::vector<std::string> lines;
  // The map orders lines by path, not by declaration. Three white star counts out of range, the
  // first being 7, give one line ending in "now 3 (3 items changed)".
  for (const auto& [path, c] : changes)
    lines.push_back(path + ": " + c.first +
                    (c.count > 1 ? " (" + std::to_string(c.count) + " items changed)" : ""));
  return lines;
}

// Nothing here raises iPlayingTime, so calling this again before it changes resets the currencies,
// name, country and mute flags once more. Stars, upgrades and statistics are not touched.
void ThePlayerData::Init() {
  TheDataManager::DebugLog("INIT PLAYER DATA");
  if (iPlayingTime != 0) return;
  iPlayerGem = 0;
  iPlayerGold = 0;
  iPlayerEnergy = 0;
  strPLAYER_NAME = "PLAYER NAME";
  if (TheDataManager::GetInstance()) TheDataManager::DebugLog("INIT PLAYER DATA FOR FISRT TIME");
  strPlayerCountry = "vietnam";
  bSoundMuted = false;
  bMusicMuted = false;
}

// Finds the record by address, not by content: a copy of a LevelStar yields -1 even when its stars
// match a stored one.
int ThePlayerData::LevelStarManager::LevelStar::iLevelIndex() const {
  const TheDataManager* manager = TheDataManager::GetInstance();
  if (!manager) return -1;
  const auto& list = manager->PLAYER_DATA.thisLevelStarManager.LIST_LEVEL_STAR;
  for (size_t i = 0; i < list.size(); ++i)
    if (&list[i] == this) return static_cast<int>(i);
  return -1;
}

ThePlayerData::LevelStarManager::LevelStar* ThePlayerData::LevelStarManager::Get(int _lvl) {
  return _lvl >= 0 && _lvl < iTotalCompletedLevel() ? &LIST_LEVEL_STAR[_lvl] : nullptr;
}

const ThePlayerData::LevelStarManager::LevelStar* ThePlayerData::LevelStarManager::Get(
    int _lvl) const {
  return _lvl >= 0 && _lvl < iTotalCompletedLevel() ? &LIST_LEVEL_STAR[_lvl] : nullptr;
}

void ThePlayerData::LevelStarManager::Set(STAR _star, int _lvl, int _st) {
  auto field = [_star](LevelStar& record) -> int& {
    switch (_star) {
      case STAR::blue:
        return record.iBlueStar;
      case STAR::yellow:
        return record.iYellowStar;
      case STAR::white:
        break;
    }
    return record.iWhiteStar;
  };
  // The new record goes to the end whatever _lvl is, so it sits at index _lvl only when _lvl
  // equals the count: with 3 records, level 3 becomes index 3. Its other two colours start at 0.
  if (_lvl >= iTotalCompletedLevel()) {
    LevelStar record;
    field(record) = _st;
    LIST_LEVEL_STAR.push_back(record);
    return;
  }
  // Negative levels get past the count test above, so they have to stop here before indexing.
  if (_lvl < 0) return;
  int& best = field(LIST_LEVEL_STAR[_lvl]);
  best = std::max(best, _st);
}

int ThePlayerData::LevelStarManager::iTotalWhiteStar() const {
  int total = 0;
  for (const auto& r : LIST_LEVEL_STAR) total += r.iWhiteStar;
  return total;
}

int ThePlayerData::LevelStarManager::iTotalBlueStar() const {
  int total = 0;
  for (const auto& r : LIST_LEVEL_STAR) total += r.iBlueStar;
  return total;
}

int ThePlayerData::LevelStarManager::iTotalYellowStar() const {
  int total = 0;
  for (const auto& r : LIST_LEVEL_STAR) total += r.iYellowStar;
  return total;
}

ThePlayerData::PowerupData::UnitData& ThePlayerData::PowerupData::Get(POWER_UP _powerup) {
  for (auto& r : LIST_UNIT_DATA)
    if (r.ePowerUp == _powerup) return r;
  LIST_UNIT_DATA.push_back(UnitData{_powerup, 2, 0});
  return LIST_UNIT_DATA.back();
}

ThePlayerData::TowerUpgradeItemData::UnitItemData* ThePlayerData::TowerUpgradeItemData::Find(
    TOWER _tower, TOWER_UPGRADE_ITEMS _item) {
  for (auto& r : LIST_UNIT_DATA)
    if (r.eTower == _tower && r.eItem == _item) return &r;
  return nullptr;
}

// Not const because a miss stores an inactive record for the pair; a later SetActived then updates
// it in place.
bool ThePlayerData::TowerUpgradeItemData::isActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item) {
  if (const UnitItemData* r = Find(_tower, _item)) return r->isActived;
  LIST_UNIT_DATA.push_back(UnitItemData{_tower, _item, false});
  return false;
}

void ThePlayerData::TowerUpgradeItemData::SetActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item,
                                                     bool _actived) {
  if (UnitItemData* r = Find(_tower, _item))
    r->isActived = _actived;
  else
    LIST_UNIT_DATA.push_back(UnitItemData{_tower, _item, _actived});
}

// With 3 days received, only index 4 can pass. Without a TheUnitManager the date cannot be
// checked, so the answer is no.
bool ThePlayerData::DailyGiftManager::isGiftIsReadyToGet(int _indexDaily) const {
  if (_indexDaily != iIndexRecived + 1) return false;
  const TheUnitManager* units = TheUnitManager::GetInstance();
  return units && units->thisDailyGiftDataManager.isReadyToGetDailyGift();
}

void ThePlayerData::UpgradeManager::Add(UPGRADE _upgrade) {
  AddOnce(LIST_UPGRADE_ACTIVED, _upgrade);
}
void ThePlayerData::UpgradeManager::Remove(UPGRADE _upgrade) {
  RemoveOnce(LIST_UPGRADE_ACTIVED, _upgrade);
}
bool ThePlayerData::UpgradeManager::isContain(UPGRADE _upgrade) const {
  return Contains(LIST_UPGRADE_ACTIVED, _upgrade);
}

void ThePlayerData::TheStatistical::iENEMIES_DEFEATED(int value) {
  _iCountKilledEnemy = value;
  UnlockOnThreshold(kKillAchievements, value);
}

void ThePlayerData::TheStatistical::iBOSS_DEFEATED(int value) {
  _iCountKilledBoss = value;
  UnlockOnThreshold(kBossAchievements, value);
}

// Ground kills share the infantry counter, so cars and tanks add to it as well as to their own. A
// boss tank raises four counters: enemies, infantry, tanks and bosses. Going up by one keeps the
// totals from stepping over a threshold.
void ThePlayerData::TheStatistical::KilledEnemy(const EnemyData& _enemy) {
  iENEMIES_DEFEATED(iENEMIES_DEFEATED() + 1);
  switch (_enemy.eEnemyGroup) {
    case TheEnumManager::ENEMY_GROUP::soldier:
      ++_iCountKilledInfantry;
      break;
    case TheEnumManager::ENEMY_GROUP::car:
      ++_iCountKilledInfantry;
      ++_iCountKilledCar;
      break;
    case TheEnumManager::ENEMY_GROUP::tank:
      ++_iCountKilledInfantry;
      ++_iCountKilledTank;
      break;
    case TheEnumManager::ENEMY_GROUP::plane:
      ++_iCountKilledAirforce;
      break;
  }
  if (_enemy.isBoss) iBOSS_DEFEATED(iBOSS_DEFEATED() + 1);
}

void ThePlayerData::TheStatistical::MissedEnemy(const EnemyData&) {
  ++_iCountMissedEnemy;
}

bool ThePlayerData::TheVipDataManager::isActived(VIP _vip) const {
  return Contains(LIST_ACTIVED_VIP_DATA, _vip);
}
// Activating a tier already in the list does not move it to the back, so eCurrentVip keeps its
// answer.
void ThePlayerData::TheVipDataManager::SetActive(VIP _vip) {
  AddOnce(LIST_ACTIVED_VIP_DATA, _vip);
}
// Taking out the last entry makes the tier before it current; once the list is empty, eCurrentVip
// must not be called.
void ThePlayerData::TheVipDataManager::Remove(VIP _vip) {
  RemoveOnce(LIST_ACTIVED_VIP_DATA, _vip);
}

bool ThePlayerData::TheMissionDataManager::isReceived(const std::string& _missionID) const {
  return Contains(LIST_RECEIVED_MISSION, _missionID);
}
void ThePlayerData::TheMissionDataManager::Add(const std::string& _missionID) {
  AddOnce(LIST_RECEIVED_MISSION, _missionID);
}
void ThePlayerData::TheMissionDataManager::Remove(const std::string& _missionID) {
  RemoveOnce(LIST_RECEIVED_MISSION, _missionID);
}

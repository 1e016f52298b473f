/*
 * Fills the catalog from its record files and answers lookups in it. Awake claims the singleton
 * and then calls LoadRecords, which links tower and enemy entries to their records by enum key and
 * fills the other record lists with plain pointers. The getters scan or index those lists and hand
 * the pointers on without copying, so what they return is good only while records_ keeps the
 * loaded sets alive. Until loading has run, the record lists are empty and the entries have no
 * data.
 */
#include "data/TheUnitManager.h"

#include <algorithm>

#include "data/BattleMissionData.h"
#include "data/DailyGiftData.h"
#include "data/EnemyData.h"
#include "data/EnemyMissionData.h"
#include "data/IapGemData.h"
#include "data/MissionData.h"
#include "data/PowerUpData.h"
#include "data/PowerUpMissionData.h"
#include "data/TheDataManager.h"
#include "data/TowerData.h"
#include "data/TowerUpgradeItemData.h"
#include "data/UpgradeData.h"
#include "data/VipData.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

REDOUBT_REGISTER_COMPONENT(TheUnitManager)

namespace {

// First element of list whose key(record) equals key, or nullptr.
template <class List, class Key, class KeyOf>
auto FindFirst(const List& list, Key key, KeyOf keyOf) -> decltype(&*list.begin()) {
  // The result is the address of the element inside the list, not a copy, so it stays valid only
  // while the list is neither changed nor destroyed. For a list of pointers that makes it a
  // pointer to a pointer, which callers must test before they dereference it.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return keyOf(x) == key; });
  return it == list.end() ? nullptr : &*it;
}

// The sign is tested before the cast, since -1 as a size_t would be a huge number. With 5 records,
// index 4 gives the last one and 5 gives nullptr.
template <class T>
const T* Checked(const std::vector<const T*>& list, int index) {
  return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

}  // namespace

// An entry is returned even when no record was linked to it, so DATA() can still be nullptr on a
// found tower.
const TheUnitManager::TowerManager::Tower* TheUnitManager::TowerManager::Get(TOWER _tower) const {
  return FindFirst(LIST_TOWER, _tower, [](const Tower& t) { return t.eTower; });
}

const TheUnitManager::EnemyManager::Enemy* TheUnitManager::EnemyManager::Get(ENEMIES _enemy) const {
  return FindFirst(LIST_ENEMY, _enemy, [](const Enemy& e) { return e.eEnemy; });
}
// In an empty list even the raised index 0 fails the size test, so the answer is nullptr there
// too.
const TheUnitManager::EnemyManager::Enemy* TheUnitManager::EnemyManager::Get(int _index) const {
  size_t i = size_t(std::max(_index, 0));
  return i < LIST_ENEMY.size() ? &LIST_ENEMY[i] : nullptr;
}
// The fallback is the enum's zero value, so a caller cannot tell an enemy without entry or record
// from one whose group has that value.
TheEnumManager::ENEMY_GROUP TheUnitManager::EnemyManager::GetEnemyGroup(ENEMIES _ene) const {
  const Enemy* e = Get(_ene);
  return e && e->thisData ? e->thisData->eEnemyGroup : TheEnumManager::ENEMY_GROUP{};
}
// False also covers an enemy without entry or record, so a false here does not prove that
// isInfantry is true.
bool TheUnitManager::EnemyManager::IsAirforce(ENEMIES _enemy) const {
  const Enemy* e = Get(_enemy);
  return e && e->thisData && e->thisData->eKindOfEnemy == TheEnumManager::KIND_OF_ENEMY::air_force;
}
bool TheUnitManager::EnemyManager::isInfantry(ENEMIES _enemy) const {
  const Enemy* e = Get(_enemy);
  return e && e->thisData && e->thisData->eKindOfEnemy == TheEnumManager::KIND_OF_ENEMY::infantry;
}

const TheUnitManager::BossManager::Boss* TheUnitManager::BossManager::Get(
    TheEnumManager::BOSS _boss) const {
  return FindFirst(LIST_BOSS, _boss, [](const Boss& b) { return b.eBoss; });
}

// The level is the index itself: with the seven badges the field declaration asks for, 0 to 6 find
// one and 7 gives nullptr.
const eng::SpritePath* TheUnitManager::TowerLevelSpriteManager::Get(int _lvl) const {
  return _lvl >= 0 && _lvl < int(LIST_TOWER_LEVEL_SPRITE.size())
             ? &LIST_TOWER_LEVEL_SPRITE[size_t(_lvl)]
             : nullptr;
}

// The numeric value of STAR is the index, so the order of the sprites must follow the enum. A
// negative value turns into a huge size_t and fails the bounds test.
const eng::SpritePath* TheUnitManager::StartSpriteManager::Get(STAR _star) const {
  size_t i = size_t(_star);
  return i < LIST_SPRITE.size() ? &LIST_SPRITE[i] : nullptr;
}
const eng::SpritePath* TheUnitManager::StartSpriteManager::GetMetal(STAR _star) const {
  size_t i = size_t(_star);
  return i < LIST_METAL_SPRITE.size() ? &LIST_METAL_SPRITE[i] : nullptr;
}

const PowerUpData* TheUnitManager::PowerUpManager::Get(TheEnumManager::POWER_UP _powerup) const {
  // The list holds pointers, so p points at the matching slot and is dereferenced once more to
  // reach the record.
  auto p =
      FindFirst(LIST_POWER_UP_DATA, _powerup, [](const PowerUpData* d) { return d->ePowerUp; });
  return p ? *p : nullptr;
}
const PowerUpData* TheUnitManager::PowerUpManager::Get(int _index) const {
  return Checked(LIST_POWER_UP_DATA, _index);
}

const DailyGiftData* TheUnitManager::DailyGiftDataManager::Get(int _index) const {
  return Checked(LIST, _index);
}
const DailyGiftData* TheUnitManager::DailyGiftDataManager::DAILY_GIFT_READY_TO_GET() const {
  auto it = std::find_if(LIST.begin(), LIST.end(),
                         [](const DailyGiftData* d) { return d->isReadyToGet(); });
  return it == LIST.end() ? nullptr : *it;
}
// Compares the gift date stored in the profile with the fetched date through the static overload.
// Last gift 2024-1-31 and now 2024-2-1 gives true because the month decides before the day; the
// same day twice gives false. Without a data manager the answer is false.
bool TheUnitManager::DailyGiftDataManager::isReadyToGetDailyGift() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && isReadyToGetDailyGift(dm->PLAYER_DATA.thisDailyGiftManager.thisRecviedTimeData,
                                     dm->TIME_MANAGER.CURRENT_TIME);
}

const TowerUpgradeItemData* TheUnitManager::TowerUpgradeItemManager::Get(
    TheEnumManager::TOWER_UPGRADE_ITEMS _item) const {
  auto p = FindFirst(LIST_ITEM, _item, [](const TowerUpgradeItemData* d) { return d->eItem; });
  return p ? *p : nullptr;
}

const UpgradeData* TheUnitManager::UpgradeDataManager::Get(TheEnumManager::UPGRADE _item) const {
  auto p = FindFirst(LIST_ITEM, _item, [](const UpgradeData* d) { return d->eUpgrade; });
  return p ? *p : nullptr;
}
const UpgradeData* TheUnitManager::UpgradeDataManager::Get(int _index) const {
  return Checked(LIST_ITEM, _index);
}
// Summed afresh on each call, so no total has to be kept in step when an upgrade is switched. Two
// active upgrades of the colour asking 2 and 3 stars and an inactive one asking 4 give 5.
int TheUnitManager::UpgradeDataManager::GetTotalActivedStar(STAR _kindOfStar) const {
  int total = 0;
  for (const UpgradeData* u : LIST_ITEM)
    if (u->eKindOfStar == _kindOfStar && u->isActived()) total += u->iStarRequest;
  return total;
}

// Values of the same effect add up rather than multiply: 0.1 and 0.05 give 0.15. With none active
// the sum is 0.
float TheUnitManager::UpgradeDataManager::GetTotalActivedValue(UpgradeData::EFFECT _effect) const {
  float total = 0;
  for (const UpgradeData* u : LIST_ITEM)
    if (u->eEffect == _effect && u->isActived()) total += u->fValue;
  return total;
}

const MissionData* TheUnitManager::MissionManager::Get(int _index) const {
  // Must come before the clamp: an empty list would make the upper bound -1, below the lower bound
  // 0, which std::clamp does not allow. With 10 missions, -4 reads entry 0 and 99 reads entry 9.
  if (LIST_ITEM.empty()) return nullptr;
  return LIST_ITEM[size_t(std::clamp(_index, 0, iTOTAL() - 1))];
}
bool TheUnitManager::MissionManager::isReadyToGet() const {
  return std::any_of(LIST_ITEM.begin(), LIST_ITEM.end(),
                     [](const MissionData* m) { return m->isComplete() && !m->isReceived(); });
}
// The test of isReadyToGet narrowed to one kind of mission.
bool TheUnitManager::MissionManager::isCheckCompleteMission(
    TheEnumManager::KIND_OF_MISSION _mission) const {
  return std::any_of(LIST_ITEM.begin(), LIST_ITEM.end(), [&](const MissionData* m) {
    return m->eKindOfMission == _mission && m->isComplete() && !m->isReceived();
  });
}

const IapGemData* TheUnitManager::IapDataManager::Get(
    TheEnumManager::IAP_GEMPACKAGE _packindex) const {
  auto p = FindFirst(LIST_ITEM, _packindex, [](const IapGemData* d) { return d->ePack; });
  return p ? *p : nullptr;
}
const IapGemData* TheUnitManager::IapDataManager::Get(int _index) const {
  return Checked(LIST_ITEM, _index);
}

const VipData* TheUnitManager::VIPDataManager::Get(TheEnumManager::VIP _vip) const {
  auto p = FindFirst(LIST_ITEM, _vip, [](const VipData* d) { return d->eVip; });
  return p ? *p : nullptr;
}

void TheUnitManager::Awake() {
  MySingleton::Awake();
  // The base Awake has to run first so that this question can be answered. A duplicate leaves
  // here, before it would be kept across scenes or load the files a second time.
  if (IsDuplicate()) return;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  LoadRecords();
}

namespace {

// Loads one record file and appends a pointer to each record to list. A file with errors
// has already logged them and adds nothing.
template <class T, class Base>
void Load(std::string_view name, std::vector<const Base*>& list,
          std::vector<std::shared_ptr<const void>>& owners) {
  auto records =
      eng::Resources::LoadAssets<T>(std::string(TheUnitManager::kFolder) + std::string(name));
  if (!records) return;
  for (const T& r : *records) list.push_back(&r);
  // The list holds raw pointers into this set, so the owner is stored beside them. Held as void,
  // sets of different record types fit in one vector.
  owners.push_back(records);
}

}  // namespace

void TheUnitManager::LoadRecords() {
  // These two lists serve only the linking below and vanish on return; the records they point to
  // stay, owned by records_.
  std::vector<const TowerData*> towers;
  std::vector<const EnemyData*> enemies;
  Load<TowerData>("TowerData", towers, records_);
  Load<EnemyData>("EnemyData", enemies, records_);
  // Entries come from the authored fields and records from the file, matched by key. An entry
  // without a record gets nullptr, and a record without an entry is not reachable through the
  // manager.
  for (TowerManager::Tower& t : thisTowerManager.LIST_TOWER) {
    auto d = FindFirst(towers, t.eTower, [](const TowerData* r) { return r->eTower; });
    t._data = d ? *d : nullptr;
  }
  for (EnemyManager::Enemy& e : thisEnemyManager.LIST_ENEMY) {
    auto d = FindFirst(enemies, e.eEnemy, [](const EnemyData* r) { return r->eEnemy; });
    e.thisData = d ? *d : nullptr;
  }
  // Load appends and does not clear, so running this method twice would double the lists from here
  // on.
  Load<PowerUpData>("PowerUpData", thisPowerUpManager.LIST_POWER_UP_DATA, records_);
  Load<DailyGiftData>("DailyGiftData", thisDailyGiftDataManager.LIST, records_);
  Load<TowerUpgradeItemData>("TowerUpgradeItemData", thisTowerUpgradeItemManager.LIST_ITEM,
                             records_);
  Load<UpgradeData>("UpgradeData", thisUpgradeDataManager.LIST_ITEM, records_);
  // General missions first, then the battle tab's.
  Load<EnemyMissionData>("EnemyMissionData", thisMissionManager.LIST_ITEM, records_);
  // The order of these calls fixes the index that MissionManager::Get takes: after 10 enemy
  // missions the first power-up mission is number 10. A file that fails to load moves the later
  // ones down.
  Load<PowerUpMissionData>("PowerUpMissionData", thisMissionManager.LIST_ITEM, records_);
  Load<BattleMissionData>("BattleMissionData", thisMissionManager.LIST_ITEM, records_);
  Load<IapGemData>("IapGemData", thisIapDataManager.LIST_ITEM, records_);
  Load<VipData>("VipData", thisVIPDataManager.LIST_ITEM, records_);
}

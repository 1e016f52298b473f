#include "battle/level/TheLevel.h"

#include <algorithm>
#include <string>

#include "battle/level/Road.h"
#include "data/EnemyData.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "data/VipData.h"
#include "engine/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"

REDOUBT_REGISTER_COMPONENT(TheLevel)

namespace {

using KIND = TheEnumManager::KIND_OF_ENEMY;

int VipBonus(TheEnumManager::VIP _vip) {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const VipData* vip = units ? units->thisVIPDataManager.Get(_vip) : nullptr;
  return vip && vip->isActived() ? int(vip->fValueConfig) : 0;
}

TheEnumManager::STAR ProfileMode() {
  const TheDataManager* data = TheDataManager::GetInstance();
  return data ? data->PLAYER_DATA.eStarMode : TheEnumManager::STAR::white;
}

// Content checks run while files load, before any catalog manager exists, so they read
// the catalog's enemy records straight from their file.
const EnemyData* CatalogRecord(TheEnumManager::ENEMIES _enemy) {
  auto records = eng::Resources::LoadAssets<EnemyData>(std::string(TheUnitManager::kFolder) +
                                                       "EnemyData");
  if (!records) return nullptr;
  auto it = std::find_if(records->begin(), records->end(),
                         [&](const EnemyData& r) { return r.eEnemy == _enemy; });
  return it == records->end() ? nullptr : &*it;
}

const char* RoadName(KIND _kind) {
  return _kind == KIND::air_force ? "an air road" : "a ground road";
}

}  // namespace

int TheLevel::LevelConfig::ModeConfig::iHEART() const {
  return iPlayerHeart + VipBonus(TheEnumManager::VIP::vip_5);
}

int TheLevel::LevelConfig::ModeConfig::iCOIN() const {
  return iPlayerCoin + VipBonus(TheEnumManager::VIP::vip_1) +
         VipBonus(TheEnumManager::VIP::vip_8);
}

void TheLevel::LevelConfig::Validate(eng::ContentErrors& e) const {
  if (LIST_ENEMIES_CONFIG.empty())
    e.Add("LIST_ENEMIES_CONFIG", "a level needs at least one enemy kind");
  for (STAR mode : {STAR::white, STAR::blue, STAR::yellow})
    if (!GetModeConfig(mode))
      e.Add("LIST_MODE_CONFIG", "no entry for mode " + std::string(eng::EnumName(mode)));
  if (hasBoss) {
    const EnemyData* boss = CatalogRecord(thisBOSS);
    if (boss && !boss->isBoss)
      e.Add("thisBOSS", std::string(eng::EnumName(thisBOSS)) + " is not a boss");
  }
}

float TheLevel::LevelConfig::fDIFFICUFT_VALUE(STAR _mode) const {
  switch (_mode) {
    case STAR::white:
      return fDifficuftValue_Easy;
    case STAR::blue:
      return fDifficuftValue_Normal;
    case STAR::yellow:
      return fDifficuftValue_Hard;
  }
  return 1;
}

float TheLevel::LevelConfig::fDIFFICUFT_VALUE() const { return fDIFFICUFT_VALUE(ProfileMode()); }

const TheLevel::LevelConfig::ModeConfig* TheLevel::LevelConfig::GetModeConfig(STAR _star) const {
  auto it = std::find_if(LIST_MODE_CONFIG.begin(), LIST_MODE_CONFIG.end(),
                         [&](const ModeConfig& m) { return m.eStar == _star; });
  return it == LIST_MODE_CONFIG.end() ? nullptr : &*it;
}

const TheLevel::LevelConfig::ModeConfig* TheLevel::LevelConfig::CURRENT_MODE() const {
  return GetModeConfig(ProfileMode());
}

const TheUnitManager::EnemyManager::Enemy* TheLevel::LevelConfig::BOSS() const {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  return hasBoss && units ? units->thisEnemyManager.Get(thisBOSS) : nullptr;
}

TheEnumManager::ENEMIES TheLevel::LevelConfig::GetRandomEnemyInList() const {
  if (LIST_ENEMIES_CONFIG.empty()) return ENEMIES{};
  return LIST_ENEMIES_CONFIG[size_t(eng::Random::Range(0, int(LIST_ENEMIES_CONFIG.size())))];
}

void TheLevel::LevelConfig::AutoConfig() {
  iNumberOfWave = MyMath::iConfigNumberOfWave(iIndexOfLevel);
  for (size_t k = 0; k < LIST_MODE_CONFIG.size(); ++k) {
    ModeConfig& mode = LIST_MODE_CONFIG[k];
    if (k < 3) mode.eStar = STAR(k);
    MyMath::ConfigLevelGift(mode);
    MyMath::ConfigLevelHeart(mode);
    MyMath::ConfigLevelCoin(iIndexOfLevel, iNumberOfWave, mode);
  }
}

void TheLevel::LevelConfig::ConfigListEnemyForThisLevel() {
  LIST_ENEMIES_CONFIG.clear();
  for (const EnemyData* d : MyMath::GetListConfigKindOfEnemyForLevel(iIndexOfLevel))
    if (d) LIST_ENEMIES_CONFIG.push_back(d->eEnemy);
}

void TheLevel::RoadManager::Add(Road* _road) {
  if (std::find(LIST_ROAD.begin(), LIST_ROAD.end(), _road) == LIST_ROAD.end())
    LIST_ROAD.push_back(_road);
}

Road* TheLevel::RoadManager::GetRoad(KIND_OF_ENEMY __kindOfRoad) const {
  // Drawing among the roads of the kind is as fair as drawing all roads until one fits,
  // and it cannot spin forever on a level that lacks the kind.
  std::vector<Road*> fit;
  for (Road* r : LIST_ROAD)
    if (r->eRoad == __kindOfRoad) fit.push_back(r);
  if (fit.empty()) return nullptr;
  return fit[size_t(eng::Random::Range(0, int(fit.size())))];
}

namespace {

using Node = eng::ObjectTemplate::Node;

template <class T>
const T* FindComponent(const Node& node, size_t& index) {
  for (index = 0; index < node.components.size(); ++index)
    if (auto* c = dynamic_cast<const T*>(node.components[index].proto.get())) return c;
  return nullptr;
}

std::string ComponentPath(const std::string& nodePath, size_t index) {
  return eng::ContentErrors::Index(eng::ContentErrors::Field(nodePath, "components"), index);
}

// Road kinds with a usable road below node; reports the roads too short to walk.
void CollectRoads(const Node& node, const std::string& path, bool kinds[2],
                  eng::ContentErrors& e) {
  size_t index = 0;
  if (const Road* road = FindComponent<Road>(node, index)) {
    if (node.children.size() < 2)
      e.AddAt(ComponentPath(path, index), "a road needs at least two points");
    else
      kinds[int(road->eRoad)] = true;
    return;  // a road's children are its points
  }
  for (size_t i = 0; i < node.children.size(); ++i)
    CollectRoads(node.children[i], eng::ContentErrors::Index(eng::ContentErrors::Field(path, "children"), i),
                 kinds, e);
}

void CheckLevel(const Node& node, const std::string& path, eng::ContentErrors& e) {
  size_t index = 0;
  const TheLevel* level = FindComponent<TheLevel>(node, index);
  if (!level) {
    for (size_t i = 0; i < node.children.size(); ++i)
      CheckLevel(node.children[i],
                 eng::ContentErrors::Index(eng::ContentErrors::Field(path, "children"), i), e);
    return;
  }
  bool kinds[2] = {false, false};
  for (size_t i = 0; i < node.children.size(); ++i)
    CollectRoads(node.children[i],
                 eng::ContentErrors::Index(eng::ContentErrors::Field(path, "children"), i), kinds,
                 e);

  const TheLevel::LevelConfig& config = level->thisLevelConfig;
  std::string configPath = eng::ContentErrors::Field(ComponentPath(path, index), "thisLevelConfig");
  bool reported[2] = {false, false};
  auto need = [&](TheEnumManager::ENEMIES kind, const std::string& field) {
    const EnemyData* record = CatalogRecord(kind);
    if (!record) return;
    int k = int(record->eKindOfEnemy);
    if (kinds[k] || reported[k]) return;
    reported[k] = true;
    e.AddAt(field, std::string(eng::EnumName(kind)) + " needs " + RoadName(record->eKindOfEnemy) +
                       " and the level has none");
  };
  for (size_t i = 0; i < config.LIST_ENEMIES_CONFIG.size(); ++i)
    need(config.LIST_ENEMIES_CONFIG[i],
         eng::ContentErrors::Index(eng::ContentErrors::Field(configPath, "LIST_ENEMIES_CONFIG"), i));
  if (config.hasBoss) need(config.thisBOSS, eng::ContentErrors::Field(configPath, "thisBOSS"));
}

}  // namespace

void TheLevel::CheckTemplate(const eng::ObjectTemplate& t, eng::ContentErrors& e) {
  CheckLevel(t.root(), "template", e);
}

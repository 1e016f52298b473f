/*
 * Drives a battle from the level's configuration to victory. Start fills the enemy pools and
 * creates the player, and the wave schedule is set up half a second later. Selecting a wave lights
 * its roads; Wave::Load then puts the signs out and starts one spawning routine per sub-wave. Each
 * destroyed enemy leads back to HandleOnEnemyDetroyed, which selects the next wave or announces
 * the victory. The checks in the middle run on templates instead, and report levels whose roads do
 * not suit their enemies.
 */
#include "battle/level/TheLevel.h"

#include <algorithm>
#include <string>

#include "battle/enemies/Enemy.h"
#include "battle/level/Road.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "core/TheEventManager.h"
#include "data/EnemyData.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "data/VipData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "services/TheFirebaseManager.h"

REDOUBT_REGISTER_COMPONENT(TheLevel)

namespace {

using KIND = TheEnumManager::KIND_OF_ENEMY;

// A missing manager, a missing record or an inactive VIP level adds 0. The fraction is cut off, so
// a configured 2.9 adds 2.
int VipBonus(TheEnumManager::VIP _vip) {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const VipData* vip = units ? units->thisVIPDataManager.Get(_vip) : nullptr;
  return vip && vip->isActived() ? int(vip->fValueConfig) : 0;
}

int UpgradeBonus(UpgradeData::EFFECT _effect) {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  return units ? int(units->thisUpgradeDataManager.GetTotalActivedValue(_effect)) : 0;
}

// Without a data manager the battle counts as white mode.
TheEnumManager::STAR ProfileMode() {
  const TheDataManager* data = TheDataManager::GetInstance();
  return data ? data->PLAYER_DATA.eStarMode : TheEnumManager::STAR::white;
}

// Content checks run while files load, before any catalog manager exists, so they read
// the catalog's enemy records straight from their file.
const EnemyData* CatalogRecord(TheEnumManager::ENEMIES _enemy) {
  auto records =
      eng::Resources::LoadAssets<EnemyData>(std::string(TheUnitManager::kFolder) + "EnemyData");
  // Null means either an unreadable catalog or an unlisted enemy. Callers then skip their check,
  // so a catalog problem is not reported as a fault of the level.
  if (!records) return nullptr;
  auto it = std::find_if(records->begin(), records->end(),
                         [&](const EnemyData& r) { return r.eEnemy == _enemy; });
  return it == records->end() ? nullptr : &*it;
}

const char* RoadName(KIND _kind) {
  return _kind == KIND::air_force ? "an air road" : "a ground road";
}

}  // namespace

// Worked out anew on each call, but Start reads it once, so a bonus gained later does not change
// the running battle. A base of 20 with bonuses of 5 and 2 gives 27.
int TheLevel::LevelConfig::ModeConfig::iHEART() const {
  return iPlayerHeart + VipBonus(TheEnumManager::VIP::vip_5) +
         UpgradeBonus(UpgradeData::EFFECT::start_hearts);
}

int TheLevel::LevelConfig::ModeConfig::iCOIN() const {
  return iPlayerCoin + VipBonus(TheEnumManager::VIP::vip_1) + VipBonus(TheEnumManager::VIP::vip_8) +
         UpgradeBonus(UpgradeData::EFFECT::start_gold);
}

void TheLevel::LevelConfig::Validate(eng::ContentErrors& e) const {
  if (LIST_ENEMIES_CONFIG.empty())
    e.Add("LIST_ENEMIES_CONFIG", "a level needs at least one enemy kind");
  // Without an entry for the chosen mode, Start would create the player with 0 coins and 0 hearts.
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

float TheLevel::LevelConfig::fDIFFICUFT_VALUE() const {
  return fDIFFICUFT_VALUE(ProfileMode());
}

// The first entry for the mode wins if several share it; null if there is none.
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
  // An empty list would leave nothing to index, so the enum's zero value is returned instead.
  if (LIST_ENEMIES_CONFIG.empty()) return ENEMIES{};
  return LIST_ENEMIES_CONFIG[size_t(eng::Random::Range(0, int(LIST_ENEMIES_CONFIG.size())))];
}

void TheLevel::LevelConfig::AutoConfig() {
  // Must come first, because the coin formula below takes the number of waves.
  iNumberOfWave = MyMath::iConfigNumberOfWave(iIndexOfLevel);
  for (size_t k = 0; k < LIST_MODE_CONFIG.size(); ++k) {
    ModeConfig& mode = LIST_MODE_CONFIG[k];
    // The first three entries become the modes with the values 0, 1 and 2; further entries keep
    // the mode they have.
    if (k < 3) mode.eStar = STAR(k);
    MyMath::ConfigLevelGift(mode);
    MyMath::ConfigLevelHeart(mode);
    MyMath::ConfigLevelCoin(iIndexOfLevel, iNumberOfWave, mode);
  }
}

// Replaces the whole list, so kinds entered by hand are lost.
void TheLevel::LevelConfig::ConfigListEnemyForThisLevel() {
  LIST_ENEMIES_CONFIG.clear();
  for (const EnemyData* d : MyMath::GetListConfigKindOfEnemyForLevel(iIndexOfLevel))
    if (d) LIST_ENEMIES_CONFIG.push_back(d->eEnemy);
}

// A road added twice is kept once; otherwise GetRoad would draw it twice as often as the others.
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

// Finds the first component of type T or of a type derived from it. On success index is its place
// in the node, which the callers need for the error path; on failure it equals the number of
// components.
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
void CollectRoads(const Node& node, const std::string& path, bool kinds[2], eng::ContentErrors& e) {
  size_t index = 0;
  if (const Road* road = FindComponent<Road>(node, index)) {
    // A road that is too short does not mark its kind, so enemies of that kind are reported too
    // unless another road serves them.
    if (node.children.size() < 2) {
      e.AddAt(ComponentPath(path, index), "a road needs at least two points");
      return;
    }
    // The kind's value is the index, so the enum may hold only 0 and 1; a third kind would need
    // larger arrays here and in CheckLevel.
    kinds[int(road->eRoad)] = true;
    // An enemy that reaches a point takes the next as its target: at the same place it
    // would never leave.
    for (size_t i = 1; i < node.children.size(); ++i) {
      const eng::Vec3 a = node.children[i - 1].position, b = node.children[i].position;
      // Compares squared distance in x and y only: points closer than 0.00001 units count as the
      // same place, even if their z differs.
      if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 1e-10f)
        e.AddAt(eng::ContentErrors::Index(eng::ContentErrors::Field(path, "children"), i),
                "a road point at the same place as the one before it");
    }
    return;  // a road's children are its points
  }
  for (size_t i = 0; i < node.children.size(); ++i)
    CollectRoads(node.children[i],
                 eng::ContentErrors::Index(eng::ContentErrors::Field(path, "children"), i), kinds,
                 e);
}

// Searches down the tree until it meets a TheLevel and then checks the roads below that node. It
// does not look for a second level inside the first, and a template without any level passes with
// no message.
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
  // One message per road kind is enough: five ground enemies on a level without a ground road give
  // a single error, at the first of them.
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
    need(
        config.LIST_ENEMIES_CONFIG[i],
        eng::ContentErrors::Index(eng::ContentErrors::Field(configPath, "LIST_ENEMIES_CONFIG"), i));
  // Checked after the list, so the boss is named only if no listed enemy has already reported the
  // same missing road.
  if (config.hasBoss) need(config.thisBOSS, eng::ContentErrors::Field(configPath, "thisBOSS"));
}

}  // namespace

void TheLevel::CheckTemplate(const eng::ObjectTemplate& t, eng::ContentErrors& e) {
  CheckLevel(t.root(), "template", e);
}

// ---- the driver ----

TheEnumManager::STAR TheLevel::eSTAR_MODE() const {
  return ProfileMode();
}

int TheLevel::EnemyHp(int _baseHp) const {
  const LevelConfig& c = thisLevelConfig;
  return MyMath::GetEnemyHp(thisWaveManager.fCURRENT_WAVE_FACTOR(), eSTAR_MODE(), iCurrentLevel(),
                            c.fDIF_EASY(), c.fDIF_NORMAL(), c.fDIF_HARD(), _baseHp);
}

int TheLevel::iCurrentLevel() const {
  const TheDataManager* data = TheDataManager::GetInstance();
  return data ? data->PLAYER_DATA.iCurrentLevel : 0;
}

namespace {

// The map picture is expected on the level's first child. With no children obj is left untouched,
// so callers must test the returned renderer before they use the object.
const eng::SpriteRenderer* MapRenderer(const eng::GameObject& level, const eng::GameObject** obj) {
  if (level.childCount() == 0) return nullptr;
  *obj = level.child(0);
  return (*obj)->GetComponent<eng::SpriteRenderer>();
}

}  // namespace

eng::SpritePath TheLevel::sprMAP() const {
  const eng::GameObject* map = nullptr;
  const eng::SpriteRenderer* r = MapRenderer(gameObject(), &map);
  return r ? r->sprite : eng::SpritePath{};
}

eng::Vec2 TheLevel::vBgSize() const {
  const eng::GameObject* map = nullptr;
  const eng::SpriteRenderer* r = MapRenderer(gameObject(), &map);
  if (!r) return {};
  eng::Vec3 scale = map->transform.lossyScale();
  // A mirrored map has a negative scale, yet its size must stay positive: a width of 10 at scale
  // -2 gives 20.
  return {std::abs(r->size.x * scale.x), std::abs(r->size.y * scale.y)};
}

// Paired with OnDisable, so a disabled level no longer reacts to destroyed enemies.
void TheLevel::OnEnable() {
  TheEventManager::OnEnemyDetroyed.Subscribe(this, &TheLevel::HandleOnEnemyDetroyed);
}

void TheLevel::OnDisable() {
  TheEventManager::OnEnemyDetroyed.Unsubscribe(this, &TheLevel::HandleOnEnemyDetroyed);
}

void TheLevel::Start() {
  // The pools must exist before the first wave is loaded, because the spawning routines take their
  // enemies from them.
  thisEnemyPooler.Init(thisLevelConfig.LIST_ENEMIES_CONFIG);
  // By then every road of the template has registered on its own first frame.
  Invoke("ConfigWave", 0.5f, [this] { ConfigWave(); });
  const LevelConfig::ModeConfig* mode = thisLevelConfig.CURRENT_MODE();
  thisPlayer = std::make_unique<ThePlayer>(mode ? mode->iCOIN() : 0, mode ? mode->iHEART() : 0);

  if (TheFirebaseManager* firebase = TheFirebaseManager::GetInstance()) {
    using EVENTS = TheFirebaseManager::EVENTS;
    const std::string level = std::to_string(iCurrentLevel());
    firebase->SetUserProperty(eng::EnumName(EVENTS::start_level), "level " + level);
    firebase->SetUserProperty(eng::EnumName(EVENTS::victory),
                              std::string(eng::EnumName(eSTAR_MODE())) + " " + level);
  }
}

void TheLevel::HandleOnEnemyDetroyed(Enemy* _enemy) {
  // Released soldiers join the map a moment later; the wave is judged again when they go.
  if (_enemy && _enemy->isReleasedSoldiers) return;
  Wave* wave = thisWaveManager.CURRENT_WAVE();
  // A wave that is still spawning is not over, even if every enemy on the map is dead at this
  // moment.
  if (!wave || !wave->isComplete()) return;
  if (const TheGameplayObjManager* objs = TheGameplayObjManager::GetInstance();
      objs && objs->thisEnemyManager.iTOTAL_ALIVE_ENEMY() != 0)
    return;
  // The last enemy may fall after the base is lost, so victory also requires a remaining heart.
  if (wave->isLastWave && thisPlayer && thisPlayer->iHeart > 0) {
    eng::Log::Info("VICTORY GAME");
    TheEventManager::PostMyGameEvent_OnVictory();
    return;
  }
  // This only selects the next wave and lights its roads; its enemies come when Load is called on
  // it.
  thisWaveManager.CURRENT_WAVE(thisWaveManager.Get(wave->iIndexWave + 1));
  eng::Log::Info("next wave_____");
}

// ---- waves ----

void TheLevel::WaveManager::Init() {
  TheLevel* level = TheLevel::GetInstance();
  if (!level) return;
  const int count = level->thisLevelConfig.iNumberOfWave;
  LIST_WAVE.clear();
  // Waves and sub-waves are referenced by road buttons and spawning routines: no reallocation.
  LIST_WAVE.reserve(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    Wave& wave = LIST_WAVE.emplace_back();
    wave.Init(i);
    // With 5 waves this is true for index 4 only, and it decides both the boss and the victory.
    wave.isLastWave = i + 1 == count;
  }
  // Comes last, because selecting a wave lights the roads of its sub-waves, which must be built by
  // then.
  CURRENT_WAVE(Get(0));
}

// An index out of range is clamped: with 5 waves, 9 gives the wave at index 4 and -1 the one at
// index 0. Null is returned only while the schedule is empty.
TheLevel::Wave* TheLevel::WaveManager::Get(int _index) {
  if (LIST_WAVE.empty()) return nullptr;
  return &LIST_WAVE[size_t(std::clamp(_index, 0, int(LIST_WAVE.size()) - 1))];
}

void TheLevel::WaveManager::CURRENT_WAVE(Wave* value) {
  // Stored before the roads are lit, because ActiveIconRoad asks the manager for the current wave
  // to arm its button.
  _currentWave = value;
  if (!value) return;
  for (SubWave& sub : value->LIST_SUB_WAVE)
    if (sub.thisRoad) sub.thisRoad->ActiveIconRoad(true);
}

// The share of the schedule that lies before the current wave, used to scale enemy health. With 10
// waves it runs from 0 for the first to 0.9 for the last, so it stays below 1.
float TheLevel::WaveManager::fCURRENT_WAVE_FACTOR() const {
  if (!_currentWave || LIST_WAVE.empty()) return 0;
  return float(_currentWave->iIndexWave) / float(LIST_WAVE.size());
}

void TheLevel::Wave::Init(int _indexWave) {
  iIndexWave = _indexWave;
  iNumberOfSubWave = MyMath::ConfigNumberOfSubWave(_indexWave);
  TheLevel* level = TheLevel::GetInstance();
  LIST_SUB_WAVE.clear();
  LIST_SUB_WAVE.reserve(size_t(std::max(iNumberOfSubWave, 0)));
  for (int j = 0; j < iNumberOfSubWave; ++j) {
    SubWave& sub = LIST_SUB_WAVE.emplace_back();
    const LevelConfig* config = level ? &level->thisLevelConfig : nullptr;
    // The battle opens with the first enemy of the list; the kinds of all other sub-waves are
    // drawn at random.
    if (_indexWave == 0 && j == 0) {
      if (config && !config->LIST_ENEMIES_CONFIG.empty())
        sub.eEnemies = config->LIST_ENEMIES_CONFIG[0];
    } else {
      if (config) sub.eEnemies = config->GetRandomEnemyInList();
      // Special enemies are possible from the third wave on, since the index starts at 0. The
      // upper bound of Range is exclusive, so this asks for 1 or 2.
      if (_indexWave > 1 && config && config->iContainSpecialEnemy)
        sub.iSpecialEnemyNum = eng::Random::Range(1, 3);
    }
    // Must follow the choice of enemy, which decides the road, and the special count, which Init
    // limits.
    sub.Init();
  }
}

void TheLevel::Wave::Load() {
  TheLevel* level = TheLevel::GetInstance();
  // A countdown can run out after the player has lost; no new wave may start then.
  if (!level || !level->thisPlayer || level->thisPlayer->iHeart <= 0) return;
  for (SubWave& sub : LIST_SUB_WAVE)
    if (sub.thisRoad) sub.thisRoad->ActiveIconRoad(false);
  // A separate loop, so the signs of all roads are put out before any sub-wave starts to spawn.
  for (SubWave& sub : LIST_SUB_WAVE) sub.Load();
  if (isLastWave) {
    // The boss comes in addition to the last wave's sub-waves. It is created directly rather than
    // taken from a pool, and follows the road centre with offset 0.
    if (const TheUnitManager::EnemyManager::Enemy* boss = level->thisLevelConfig.BOSS()) {
      eng::GameObject* obj =
          eng::Resources::Instantiate(boss->objPREFAB().path, &level->gameObject());
      Enemy* enemy = obj ? obj->GetComponent<Enemy>() : nullptr;
      if (enemy) {
        // A boss without a data record is sent along a ground road.
        KIND kind = boss->DATA() ? boss->DATA()->eKindOfEnemy : KIND::infantry;
        enemy->Init(level->thisRoadManager.GetRoad(kind), 0, Enemy::STATUS::normal, 0.2f);
      }
    }
  }
  TheEventManager::PostMyGameEvent_OnStartNewWave();
}

// A wave without sub-waves counts as complete, because no sub-wave contradicts it.
bool TheLevel::Wave::isComplete() const {
  return std::all_of(LIST_SUB_WAVE.begin(), LIST_SUB_WAVE.end(),
                     [](const SubWave& s) { return s.isComplete(); });
}

bool TheLevel::Wave::isLoading() const {
  return std::any_of(LIST_SUB_WAVE.begin(), LIST_SUB_WAVE.end(),
                     [](const SubWave& s) { return s.IS_LOADING(); });
}

void TheLevel::Wave::Stop() {
  for (SubWave& sub : LIST_SUB_WAVE) sub.Stop();
}

// ---- sub-waves ----

TheEnumManager::ENEMY_GROUP TheLevel::SubWave::eEnemyGroup() const {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  return units ? units->thisEnemyManager.GetEnemyGroup(eEnemies) : ENEMY_GROUP::soldier;
}

int TheLevel::SubWave::iNumber() const {
  const TheLevel* level = TheLevel::GetInstance();
  // Without a level the count falls back to 20, which also bounds the special enemies in Init.
  return level ? level->thisLevelConfig.iNUMBER_ENEMY_OF_SUB_WAVE() : 20;
}

void TheLevel::SubWave::Init() {
  TheLevel* level = TheLevel::GetInstance();
  const TheUnitManager* units = TheUnitManager::GetInstance();
  if (level && units) {
    // The enemy's kind decides between air and ground. If neither test holds, thisRoad is left as
    // it was.
    if (units->thisEnemyManager.IsAirforce(eEnemies))
      thisRoad = level->thisRoadManager.GetRoad(KIND::air_force);
    else if (units->thisEnemyManager.isInfantry(eEnemies))
      thisRoad = level->thisRoadManager.GetRoad(KIND::infantry);
  }
  // At most half of a sub-wave may be special, rounded down: 20 enemies allow 10, and 5 allow 2.
  iSpecialEnemyNum = std::clamp(iSpecialEnemyNum, 0, int(float(iNumber()) * 0.5f));
}

void TheLevel::SubWave::Load() {
  // Set before the routine starts, because its loop ends as soon as the flag is false.
  _isLoading = true;
  TheLevel* level = TheLevel::GetInstance();
  if (!level) return;
  // Only soldiers draw one of the three spawning rhythms; other groups use the even rhythm 1.
  const int type = eEnemyGroup() == ENEMY_GROUP::soldier ? eng::Random::Range(1, 4) : 1;
  level->StartRoutine(IeLoad(type));
}

// Spawns one enemy per turn and then waits, until the full number is counted or _isLoading is
// cleared. Type 1 waits evenly; types 2 and 3 send quick groups with a long pause after each.
eng::Routine TheLevel::SubWave::IeLoad(int _type) {
  const float wait = fTimeDelay;
  float offset = eng::Random::Range(-3.f, 3.f);
  // Ground enemies get a narrower spread than the others. The offset is drawn once, so the whole
  // sub-wave shares it.
  if (thisRoad && thisRoad->eRoad == KIND::infantry) offset = eng::Random::Range(-0.7f, 0.7f);
  const int groupEnd = _type == 3 ? 9 : 4;

  while (iCountNumber < iNumber() && _isLoading) {
    // Looked up again on every turn, because the routine sleeps between turns and the level may
    // have gone in the meantime.
    TheLevel* level = TheLevel::GetInstance();
    EnemyPooler::UnitEnemy* pool = level ? level->thisEnemyPooler.Get(eEnemies) : nullptr;
    Enemy* enemy = pool ? pool->Get() : nullptr;
    Enemy::STATUS status = Enemy::STATUS::normal;
    if (iNumber() - iCountNumber < iSpecialEnemyNum)
      status = eng::Random::Range(0, 10) < 5 ? Enemy::STATUS::stronger : Enemy::STATUS::faster;
    // A missing pool still counts, so the wave can complete.
    if (enemy) enemy->Init(thisRoad, offset, status, 0.2f);
    ++iCountNumber;

    if (_type == 1) {
      eng::WaitForSeconds w{wait};
      co_await w;
    } else if (++iTypeCount <= groupEnd) {
      eng::WaitForSeconds w{wait / 3};
      co_await w;
    } else {
      eng::WaitForSeconds w{wait * 3};
      co_await w;
      iTypeCount = 0;
    }
  }
}

// ---- enemy pools ----

void TheLevel::EnemyPooler::Init(const std::vector<ENEMIES>& _list) {
  LIST_UNIT_ENEMY.clear();
  for (ENEMIES kind : _list) {
    // Held by pointer, so a unit returned by Get keeps its address while the list grows.
    auto& unit = LIST_UNIT_ENEMY.emplace_back(std::make_unique<UnitEnemy>());
    unit->eEnemies = kind;
    unit->Init();
  }
}

// Null for a kind that is not in the level's list; IeLoad then counts the enemy without spawning
// it.
TheLevel::EnemyPooler::UnitEnemy* TheLevel::EnemyPooler::Get(ENEMIES _enemey) {
  for (auto& unit : LIST_UNIT_ENEMY)
    if (unit->eEnemies == _enemey) return unit.get();
  return nullptr;
}

void TheLevel::EnemyPooler::UnitEnemy::Init() {
  LIST.clear();
  // One failure ends the filling, since the remaining clones would come from the same prefab.
  for (int i = 0; i < iTotal; ++i)
    if (!AddClone()) break;
}

// Reuses the first clone that is not alive and makes a new one only if all are busy. The caller
// must bring it to life before the next Get, or it may be handed the same clone again.
Enemy* TheLevel::EnemyPooler::UnitEnemy::Get() {
  for (Enemy* e : LIST)
    if (e && !e->IS_ALIVE()) return e;
  Enemy* e = AddClone();
  // Raised only when a clone was really made, so a failed attempt does not enlarge the pool.
  if (e) ++iTotal;
  return e;
}

Enemy* TheLevel::EnemyPooler::UnitEnemy::AddClone() {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const TheUnitManager::EnemyManager::Enemy* entry =
      units ? units->thisEnemyManager.Get(eEnemies) : nullptr;
  if (!entry || entry->objPREFAB().empty()) return nullptr;
  TheLevel* level = TheLevel::GetInstance();
  eng::GameObject* obj =
      eng::Resources::Instantiate(entry->objPREFAB().path, level ? &level->gameObject() : nullptr);
  if (!obj) return nullptr;
  Enemy* enemy = obj->GetComponent<Enemy>();
  // A clone rests inactive in the pool until it is needed.
  obj->SetActive(false);
  if (!enemy) {
    // A prefab without an Enemy component is of no use to the pool, and its object would otherwise
    // stay under the level.
    obj->engine().Destroy(obj);
    return nullptr;
  }
  LIST.push_back(enemy);
  return enemy;
}

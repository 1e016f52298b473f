/*
 * Publishes the running battle as JSON for automation. Awake registers a callback that builds a
 * fresh snapshot on each request and starts counting wave events; OnDestroy takes both back. The
 * snapshot only reads: it gathers values from the controller, level, live objects, profile and
 * interface, and leaves out sections whose source does not exist.
 */
#include "battle/flow/BattleState.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/enemies/Enemy.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerPos.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TowerData.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

constexpr const char* kPart = "battle";
constexpr const char* kUi = "Canvas/SafeArea/";

std::string Name(auto value) {
  return std::string(eng::EnumName(value));
}

nlohmann::json Point(eng::Vec2 p) {
  return nlohmann::json::array({p.x, p.y});
}

// The path is relative to kUi. A missing object counts as not shown, and so does an active one
// under an inactive parent.
bool Shown(const eng::Engine& engine, const std::string& path) {
  const eng::GameObject* g = engine.Find(kUi + path);
  return g && g->activeInHierarchy();
}

}  // namespace

void BattleState::Awake() {
  TheEventManager::OnStartNewWave.Subscribe(this, &BattleState::HandleOnStartNewWave);
  eng::Automation::AddState(kPart, [this] { return Snapshot(); });
}

// Both registrations hold this component's pointer, so they must end before it is gone. The key
// has to be the one given to AddState.
void BattleState::OnDestroy() {
  TheEventManager::OnStartNewWave.Unsubscribe(this, &BattleState::HandleOnStartNewWave);
  eng::Automation::RemoveState(kPart);
}

nlohmann::json BattleState::Snapshot() const {
  const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  // Becomes a JSON null, which readers can tell apart from an object with missing keys.
  if (!game) return nullptr;
  const eng::Engine& engine = game->gameObject().engine();
  nlohmann::json s = nlohmann::json::object();
  s["status"] = Name(game->thisGameStatus.eGAME_STATUS());
  s["speed"] = Name(game->thisGameStatus.eSPEED());
  s["timeScale"] = eng::Time::timeScale();

  const TheLevel* level = TheLevel::GetInstance();
  if (level) {
    if (const ThePlayer* wallet = level->thisPlayer.get()) {
      s["hearts"] = wallet->iHEART();
      s["gold"] = wallet->iMONEY();
    }
    // Counted here from the wave events, so waves started before Awake are not included.
    s["wave"] = wavesStarted_;
    s["waves"] = level->thisLevelConfig.iNUMBER_OF_WAVE();
    // The stored level index starts at 0, so index 4 is reported as level 5.
    s["level"] = level->iCurrentLevel() + 1;
    s["mode"] = Name(level->eSTAR_MODE());
  }

  if (const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance()) {
    // Indexed directly by ENEMY_GROUP, so the array size must cover every value of that enum; a
    // new group needs a larger array here.
    std::array<int, 4> byGroup{};
    for (const Enemy* e : live->thisEnemyManager.LIST_ENEMY_ON_GAMEPLAY)
      if (e) ++byGroup[size_t(e->eEnemyGroup())];
    nlohmann::json alive = nlohmann::json::object();
    for (size_t i = 0; i < byGroup.size(); ++i)
      alive[Name(TheEnumManager::ENEMY_GROUP(i))] = byGroup[i];
    // The total is asked from the manager, not summed from the groups counted above.
    s["enemies"] = {{"alive", live->thisEnemyManager.iTOTAL_ALIVE_ENEMY()}, {"byGroup", alive}};

    nlohmann::json towers = nlohmann::json::array();
    for (const Tower* t : live->thisTowerManager.LIST) {
      // The list can hold null entries; they are skipped, so a tower's position in the array is
      // not its index in LIST.
      if (!t) continue;
      towers.push_back(
          {{"kind", Name(t->eTOWER())},
           {"level", int(t->eTOWER_LEVEL()) + 1},
           {"hp", t->thisTowerHp.CURRENT_VALUE()},
           {"hpFull", t->thisTowerHp.ORIGINAL_VALUE()},
           {"damage", t->iDamage},
           {"range", t->fRANGE()},
           {"sellPrice", t->DATA() ? t->DATA()->GetPriceToSell(int(t->eTOWER_LEVEL())) : 0},
           {"repairing", t->isFixing},
           {"position", Point(t->POS())},
           {"targetMode", Name(t->thisEnemyTarget.TOWER_ATTACK_MODE())}});
    }
    s["towers"] = towers;
  }

  if (level) {
    std::vector<TowerPos*> sites;
    // The cast is only there to reach the child search from a const level; the sites found are
    // just read.
    const_cast<TheLevel*>(level)->gameObject().GetComponentsInChildren(sites);
    nlohmann::json out = nlohmann::json::array();
    for (const TowerPos* p : sites)
      out.push_back({{"position", Point(p->POS())},
                     {"empty", !p->TOWER() && !p->isBuilding},
                     {"building", p->isBuilding}});
    s["sites"] = out;
  }

  // Two sources fill the same entries: the profile gives the count, then the panel adds reload and
  // ready under the same name. If only one source exists, the entry carries only its keys.
  nlohmann::json powerUps = nlohmann::json::object();
  if (const TheDataManager* data = TheDataManager::GetInstance())
    for (const auto& u : data->PLAYER_DATA.thisPowerupData.LIST_UNIT_DATA)
      powerUps[Name(u.ePowerUp)] = {{"count", u.iValue}};
  if (const auto* panel = game->thisPowerUpManager.get()) {
    for (const auto& b : panel->LIST_POWER_UP) {
      nlohmann::json& p = powerUps[Name(b.ePowerUp)];
      // A countdown that has run past zero, say -0.02, is reported as 0.
      p["reload"] = std::max(0.f, b.fCountTimeReload);
      p["ready"] = b.isUnlocked();
    }
    s["powerUpWaiting"] = panel->WAITTING_FOR_PLAYER_INPUT() ? nlohmann::json(Name(panel->CURRENT))
                                                             : nlohmann::json(nullptr);
  }
  s["powerUps"] = powerUps;

  // One name is reported at most: when several panels are visible, the first match in this order
  // wins.
  std::string panel = "none";
  if (Shown(engine, "BuildPanel"))
    panel = "build";
  else if (Shown(engine, "TowerPanel"))
    panel = "tower";
  else if (Shown(engine, "PowerUps/Group"))
    panel = "power_ups";
  s["panel"] = panel;
  return s;
}

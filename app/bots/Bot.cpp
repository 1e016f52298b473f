/*
 * Turns a bot's name into a player and reads the running battle on its behalf. The readers look up
 * the battle's singletons on each call and answer empty or 0 when one is missing. Only Sites keeps
 * something between calls: a list tied to the engine's tree version.
 */
#include "app/bots/Bot.h"

#include "app/bots/GreedyBot.h"
#include "app/bots/NoneBot.h"
#include "app/bots/SmartBot.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TowerPos.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

std::unique_ptr<Bot> Bot::Create(const std::string& name) {
  if (name == "none") return std::make_unique<NoneBot>();
  if (name == "greedy") return std::make_unique<GreedyBot>();
  if (name == "smart") return std::make_unique<SmartBot>();
  return nullptr;
}

// Kept in step with Create by hand: Simulator::Main prints these names when Create returns null.
std::vector<std::string> Bot::Names() {
  return {"none", "greedy", "smart"};
}

std::vector<eng::Vec2> Bot::RoadButtons() {
  std::vector<eng::Vec2> out;
  ThePoolManager* pools = ThePoolManager::GetInstance();
  auto* pool = pools ? pools->Get(ThePoolManager::ID_OBJECT::road_button) : nullptr;
  if (!pool) return out;
  // The pool's list can also hold null or inactive entries, which are no buttons to tap.
  for (auto& obj : pool->LIST_OBJ)
    if (obj && obj->activeInHierarchy()) {
      const eng::Vec3 p = obj->transform.position();
      out.push_back({p.x, p.y});
    }
  return out;
}

std::vector<TowerPos*> Bot::Sites() {
  std::vector<TowerPos*> out;
  const TheLevel* level = TheLevel::GetInstance();
  if (!level || !level->gameObject().activeInHierarchy()) return out;
  // The level's sites are picked out of the engine's kept list again only once the tree has
  // changed, rather than its whole subtree (enemies and effects included) walked at every
  // think.
  const eng::GameObject* root = &level->gameObject();
  eng::Engine& engine = root->engine();
  if (sitesAt_ != engine.treeVersion()) {
    sites_.clear();
    for (TowerPos* site : engine.ComponentsInTree<TowerPos>()) {
      // Climbs the parents: a site outside this level runs past the top to null and is dropped.
      const eng::GameObject* g = &site->gameObject();
      while (g && g != root) g = g->parent();
      if (g) sites_.push_back(site);
    }
    sitesAt_ = engine.treeVersion();
  }
  out.reserve(sites_.size());
  // Activity is tested on each call, since sites_ holds inactive sites too.
  for (TowerPos* site : sites_)
    if (site->gameObject().activeInHierarchy()) out.push_back(site);
  return out;
}

int Bot::Gold() {
  const TheLevel* level = TheLevel::GetInstance();
  return level && level->thisPlayer ? level->thisPlayer->iMONEY() : 0;
}

int Bot::Hearts() {
  const TheLevel* level = TheLevel::GetInstance();
  return level && level->thisPlayer ? level->thisPlayer->iHEART() : 0;
}

// A missing manager also gives 0, which GreedyBot::Decide takes for a clear map.
int Bot::EnemiesAlive() {
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  return live ? live->thisEnemyManager.iTOTAL_ALIVE_ENEMY() : 0;
}

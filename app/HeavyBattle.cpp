/*
 * Sets up a crowded battle and keeps it crowded. Open loads the level, adds a HeavyBattle
 * component to a new object and runs the frames itself, while the building is done by the
 * component's Update: towers in one frame, their top level in a later one, and new enemies
 * whenever too few are alive. Open then reads the tower count to tell whether the set-up worked.
 */
#include "app/HeavyBattle.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "app/Simulator.h"
#include "battle/enemies/Enemy.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/Road.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerPos.h"
#include "data/EnemyData.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "ui/TheUIManager.h"

namespace {

using TOWER = TheEnumManager::TOWER;
using ENEMIES = TheEnumManager::ENEMIES;
using SPEED = MainCode_Gameplay::GameStatus::SPEED;

// Dealt out in turn by spot number, so forty spots give five towers of each of the eight kinds.
constexpr TOWER kKinds[] = {TOWER::anticraft,   TOWER::cannon, TOWER::dvina,
                            TOWER::gun_machine, TOWER::lazer,  TOWER::rocket_laucher,
                            TOWER::soldier,     TOWER::freeze};
// At this rate filling an empty map to 300 takes at least 50 frames.
constexpr int kSpawnsPerFrame = 6;
constexpr int kHearts = 1'000'000;
constexpr int kWarmUpFrames = 20 * 60;  // twenty real seconds at double speed
constexpr float kClearOfRoad = 1.0f;    // world units between a tower and a road's middle
constexpr float kApart = 1.3f;          // between two towers

// Projects p onto the line through a and b and clamps the result to the segment, so a point past
// an end is measured to that end. With a (0,0), b (4,0) and p (6,0), t is 24/16 = 1.5, clamped to
// 1, and the distance is 2. A segment of no length counts as the point a.
float DistanceToSegment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t =
      len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
  const eng::Vec2 d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

float Distance(eng::Vec2 a, eng::Vec2 b) {
  const eng::Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

// OpenBattle has to come first, as the lines after it use the game and level instances at once.
bool HeavyBattle::Open(Application& app, std::string* error) {
  if (!Simulator::OpenBattle(app, kLevel, "hard", error)) return false;
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  TheLevel* level = TheLevel::GetInstance();
  level->thisPlayer->iHEART(kHearts);
  eng::GameObject* root = app.engine().CreateObject("HeavyBattle");
  HeavyBattle* heavy = root->AddComponent<HeavyBattle>();
  game->thisGameStatus.eSPEED(SPEED::faster);
  // The component's Update runs inside these frames, so towersPlaced() is still 0 before the loop.
  for (int i = 0; i < kWarmUpFrames; ++i) app.Frame(false);
  if (heavy->towersPlaced() < kTowers) {
    *error = "the heavy battle placed " + std::to_string(heavy->towersPlaced()) + " towers";
    return false;
  }
  // The panel of the tower nearest the map's middle, opened with a tap as a player does.
  const eng::Camera* cam = eng::Camera::main();
  // Without a camera or a live tower the panel stays shut, and Open still succeeds.
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  if (cam && live && !live->thisTowerManager.LIST.empty()) {
    const Tower* pick =
        *std::min_element(live->thisTowerManager.LIST.begin(), live->thisTowerManager.LIST.end(),
                          [](const Tower* a, const Tower* b) {
                            return Distance(a->POS(), {}) < Distance(b->POS(), {});
                          });
    const eng::Vec2 p = pick->POS();
    // The tap is given in screen coordinates, so the tower's place goes through the camera; the
    // frames after it let the game handle the tap before Open returns.
    eng::Input::InjectTap(cam->WorldToScreen({p.x, p.y, 0}));
    for (int i = 0; i < 3; ++i) app.Frame(false);
  }
  return true;
}

void HeavyBattle::Update() {
  // Two steps in separate frames: an empty placed_ means build, and a filled one with a count of 0
  // means raise the levels. The count then ends both. If no tower could be built, the next frame
  // tries again.
  if (placed_.empty()) {
    PlaceTowers();
  } else if (towersPlaced_ == 0) {
    // Their first frame has set them to the first level; now the top one.
    for (const eng::Ref<Tower>& tower : placed_)
      if (tower) tower->eTOWER_LEVEL(TheEnumManager::TOWER_LEVEL::level_7);
    towersPlaced_ = int(placed_.size());
  }
  // Topped up once below 500,000, so enemies getting through do not end a long run.
  if (TheLevel* level = TheLevel::GetInstance())
    if (level->thisPlayer && level->thisPlayer->iHEART() < kHearts / 2)
      level->thisPlayer->iHEART(kHearts);
  TopUpEnemies();
}

// The level's sites first, then free ground clear of the roads, scanned row by row.
void HeavyBattle::PlaceTowers() {
  TheLevel* level = TheLevel::GetInstance();
  TheUnitManager* units = TheUnitManager::GetInstance();
  if (!level || !units) return;
  // The first sites.size() entries match sites by index and free ground follows; the build loop
  // relies on this order.
  std::vector<eng::Vec2> spots;
  std::vector<TowerPos*> sites;
  level->gameObject().GetComponentsInChildren(sites);
  spots.reserve(sites.size());
  for (TowerPos* site : sites) spots.push_back(site->POS());
  const eng::Vec2 half = level->vBgSize() * 0.5f;
  // A free spot must keep its distance from every road segment and from every spot taken so far,
  // sites included.
  auto clear = [&](eng::Vec2 p) {
    for (const Road* road : level->thisRoadManager.LIST_ROAD)
      for (size_t i = 0; i + 1 < road->LIST_ROAD.size(); ++i)
        if (DistanceToSegment(p, road->LIST_ROAD[i], road->LIST_ROAD[i + 1]) < kClearOfRoad)
          return false;
    return std::all_of(spots.begin(), spots.end(),
                       [&](eng::Vec2 s) { return Distance(s, p) >= kApart; });
  };
  // The grid step of 0.7 is finer than kApart, so neighbours are thinned out: after a tower at x =
  // 0, 0.7 is too near and 1.4 is the next that fits in that row. Both loops stop once kTowers
  // spots are found.
  for (float y = -half.y + 1.2f; y < half.y - 1.6f && int(spots.size()) < kTowers; y += 0.7f)
    for (float x = -half.x + 1.0f; x < half.x - 1.0f && int(spots.size()) < kTowers; x += 0.7f)
      if (clear({x, y})) spots.push_back({x, y});

  for (size_t i = 0; i < spots.size(); ++i) {
    // The kind follows the spot number, so a tower that fails to load leaves its kind one short
    // and does not shift the others.
    const TOWER kind = kKinds[i % std::size(kKinds)];
    const auto* entry = units->thisTowerManager.Get(kind);
    eng::GameObject* clone =
        entry && !entry->objPREFAB().empty()
            ? eng::Resources::Instantiate(entry->objPREFAB().path, &level->gameObject())
            : nullptr;
    Tower* tower = clone ? clone->GetComponent<Tower>() : nullptr;
    if (!tower) continue;
    tower->POS(spots[i]);
    // Only a site is told of its tower; towers on free ground have none.
    if (i < sites.size()) sites[i]->TOWER(tower);
    placed_.push_back(tower);
  }
}

// Every enemy kind in turn, on a road of its kind, a fifth of them stronger and a fifth
// faster; a few a frame, so they string out along the roads.
void HeavyBattle::TopUpEnemies() {
  TheLevel* level = TheLevel::GetInstance();
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  if (!level || !units || !live) return;
  const auto& kinds = units->thisEnemyManager.LIST_ENEMY;
  if (kinds.empty()) return;
  // Those spawned last frame activate this frame, after this runs.
  int missing = kEnemies - live->thisEnemyManager.iTOTAL_ALIVE_ENEMY() - spawned_;
  spawned_ = 0;
  // tries limits a frame to one round of the kinds, so the loop ends even when each of them is
  // skipped.
  for (size_t tries = 0; missing > 0 && spawned_ < kSpawnsPerFrame && tries < kinds.size();
       ++tries) {
    // nextKind_ lives on between frames, so the next call goes on with the kind after the last one
    // tried.
    const auto& kind = kinds[nextKind_++ % kinds.size()];
    if (!kind.DATA() || kind.DATA()->IS_BOSS()) continue;
    Road* road = level->thisRoadManager.GetRoad(kind.DATA()->eKindOfEnemy);
    if (!road) continue;
    auto* pool = level->thisEnemyPooler.Get(kind.eEnemy);
    // A kind the level has no pool for gets one here. The level's list owns it through the
    // unique_ptr.
    if (!pool) {
      auto& unit = level->thisEnemyPooler.LIST_UNIT_ENEMY.emplace_back(
          std::make_unique<TheLevel::EnemyPooler::UnitEnemy>());
      unit->eEnemies = kind.eEnemy;
      unit->Init();
      pool = unit.get();
    }
    Enemy* enemy = pool->Get();
    if (!enemy) continue;
    // Counting this frame's spawns too makes n rise by one for each: with 10 alive and 2 spawned,
    // n is 12, and 12 % 5 = 2 gives a normal enemy.
    const int n = spawned_ + live->thisEnemyManager.iTOTAL_ALIVE_ENEMY();
    const Enemy::STATUS status = n % 5 == 0   ? Enemy::STATUS::stronger
                                 : n % 5 == 1 ? Enemy::STATUS::faster
                                              : Enemy::STATUS::normal;
    enemy->Init(road, eng::Random::Range(-0.6f, 0.6f), status, 0);
    ++spawned_;
    --missing;
  }
}

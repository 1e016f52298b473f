#include "app/bots/SmartBot.h"

#include <cmath>
#include <string>

#include "battle/enemies/Enemy.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/level/Road.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/towers/Tower.h"
#include "data/EnemyData.h"

namespace {

constexpr float kNearExit = 0.55f;    // share of its road an enemy has covered
constexpr int kHeavyHearts = 2;       // hearts an enemy takes at the exit to count as heavy
constexpr int kCrowd = 12;            // enemies alive that call for hell fire
constexpr float kHurt = 0.4f;         // tower hit-point fraction that calls for more heart
constexpr float kGroupRadius = 2.0f;  // around the leading enemy
constexpr int kPatience = 8;

const char* kBag = "PowerUps/buBag";
const char* kGroup = "PowerUps/Group";
const char* kHint = "PowerUps/txtHint";

float Progress(const Enemy& e) {
  const RoadPath* road = e.thisMovement.ROAD();
  return road && road->iTotalPoint > 0 ? float(e.thisMovement.iIndexRoad) / float(road->iTotalPoint)
                                       : 0;
}

bool Ready(TheEnumManager::POWER_UP p) {
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  auto* panel = game ? game->thisPowerUpManager.get() : nullptr;
  auto* button = panel ? panel->Get(p) : nullptr;
  return button && button->isUnlocked();
}

}  // namespace

bool SmartBot::Choose(POWER_UP& powerUp, eng::Vec2& target) {
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  if (!live) return false;
  const Enemy* lead = nullptr;
  for (const Enemy* e : live->thisEnemyManager.LIST_ENEMY_ON_GAMEPLAY) {
    if (!e || !e->DATA() || e->DATA()->GetHeart(e->eSPECIAL_STATUS()) < kHeavyHearts) continue;
    if (Progress(*e) >= kNearExit && (!lead || Progress(*e) > Progress(*lead))) lead = e;
  }
  if (lead) {
    // The middle of the group around the leader, where one blast catches the most.
    eng::Vec2 sum{};
    int n = 0;
    for (const Enemy* e : live->thisEnemyManager.LIST_ENEMY_ON_GAMEPLAY) {
      const eng::Vec2 p = e->POS();
      if (std::hypot(p.x - lead->POS().x, p.y - lead->POS().y) > kGroupRadius) continue;
      sum = {sum.x + p.x, sum.y + p.y};
      ++n;
    }
    const eng::Vec2 centre{sum.x / float(n), sum.y / float(n)};
    for (POWER_UP p : {POWER_UP::freeze, POWER_UP::big_bomb})
      if (Ready(p))
        if (auto spot = BackgroundNear(centre, 1.0f)) {
          powerUp = p;
          target = *spot;
          return true;
        }
  }
  if (EnemiesAlive() >= kCrowd && Ready(POWER_UP::hell_fire)) {
    powerUp = POWER_UP::hell_fire;
    return true;
  }
  int hurt = 0;
  for (const Tower* t : live->thisTowerManager.LIST)
    if (t && t->thisTowerHp.fFACTOR() < kHurt) ++hurt;
  if (hurt >= 2 && Ready(POWER_UP::more_heart)) {
    powerUp = POWER_UP::more_heart;
    return true;
  }
  return false;
}

void SmartBot::Think(Hands& hands) {
  switch (step_) {
    case Step::idle:
      if (!Idle() || hands.Shown("BuildPanel") || hands.Shown("TowerPanel") ||
          !Choose(powerUp_, target_)) {
        GreedyBot::Think(hands);
        return;
      }
      waited_ = 0;
      step_ = Step::openBag;
      [[fallthrough]];
    case Step::openBag:
      if (!hands.Shown(kGroup)) {
        if (!hands.Click(kBag) || ++waited_ > kPatience) step_ = Step::idle;
        return;
      }
      step_ = Step::choose;
      [[fallthrough]];
    case Step::choose: {
      const std::string path =
          std::string(kGroup) + "/buPower_" + std::string(eng::EnumName(powerUp_));
      if (!hands.Click(path)) {
        step_ = Step::closeBag;
        return;
      }
      const bool aimed = powerUp_ == POWER_UP::freeze || powerUp_ == POWER_UP::big_bomb;
      step_ = aimed ? Step::target : Step::closeBag;
      return;
    }
    case Step::target:
      hands.TapWorld(target_);
      step_ = Step::closeBag;
      return;
    case Step::closeBag:
      // A target tap that missed the background leaves the power-up waiting: the bag
      // cancels it and opens the group, which the next think closes.
      if (hands.Shown(kHint)) {
        if (hands.Click(kBag)) return;
      } else if (hands.Shown(kGroup)) {
        hands.Click(kBag);  // an instant power-up leaves the group open over the map
      }
      step_ = Step::idle;
      return;
  }
}

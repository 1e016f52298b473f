#include "app/bots/GreedyBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "battle/level/Road.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/towers/TheObject.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerPos.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/GameObject.h"
#include "engine/StdCompat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace {

constexpr float kSampleStep = 0.1f;   // world units between road samples
constexpr float kRepairBelow = 0.6f;  // hit-point fraction that calls for a repair
constexpr int kPanelPatience = 12;    // thinks to wait for a panel to open
constexpr int kSkipThinks = 240;      // how long a target that failed is left alone
constexpr int kCloseTries = 3;
constexpr int kTopLevel = int(TheEnumManager::TOWER_LEVEL::level_7);

float Dist(eng::Vec2 a, eng::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

const TowerData* Data(TheEnumManager::TOWER kind) {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const auto* entry = units ? units->thisTowerManager.Get(kind) : nullptr;
  return entry ? entry->DATA() : nullptr;
}

int FixPrice(const TowerData& d, int level) {
  return d.GetBasePriceToFix(level) - d.GetUpgradingPriceToFix(level);
}

}  // namespace

std::pair<float, float> GreedyBot::Coverage(eng::Vec2 at, float range) {
  // The same points and ranges come back at every think: their exact bits are looked up
  // first, then the millimetres the values are kept by.
  const Exact exact{eng::BitCast<uint32_t>(at.x), eng::BitCast<uint32_t>(at.y),
                    eng::BitCast<uint32_t>(range)};
  if (auto it = coverageSeen_.find(exact); it != coverageSeen_.end()) return it->second;
  const auto key = std::make_tuple(int(std::lround(at.x * 1000)), int(std::lround(at.y * 1000)),
                                   int(std::lround(range * 1000)));
  if (auto it = coverage_.find(key); it != coverage_.end())
    return coverageSeen_[exact] = it->second;
  std::pair<float, float> c{};
  const TheLevel* level = TheLevel::GetInstance();
  if (!level) return c;
  // Enemies spread over the roads of their kind, and a kind over its share of the level's
  // enemy list: what counts is the road a random enemy walks within reach.
  int roads[2] = {0, 0}, kinds[2] = {0, 0};
  for (const Road* road : level->thisRoadManager.LIST_ROAD)
    if (road) ++roads[road->eRoad == TheEnumManager::KIND_OF_ENEMY::air_force];
  const TheUnitManager* units = TheUnitManager::GetInstance();
  for (TheEnumManager::ENEMIES e : level->thisLevelConfig.LIST_ENEMIES_CONFIG)
    ++kinds[units && units->thisEnemyManager.IsAirforce(e)];
  const float listed = float(std::max(1, kinds[0] + kinds[1]));
  for (const Road* road : level->thisRoadManager.LIST_ROAD) {
    if (!road) continue;
    const int air = road->eRoad == TheEnumManager::KIND_OF_ENEMY::air_force;
    const float weight = float(kinds[air]) / listed / float(roads[air]);
    float& total = air ? c.second : c.first;
    for (size_t i = 1; i < road->LIST_ROAD.size(); ++i) {
      const eng::Vec2 a = road->LIST_ROAD[i - 1], b = road->LIST_ROAD[i];
      const float len = Dist(a, b);
      const int n = std::max(1, int(len / kSampleStep));
      for (int k = 0; k < n; ++k) {
        const float t = (float(k) + 0.5f) / float(n);
        if (Dist(at, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}) <= range)
          total += weight * len / float(n);
      }
    }
  }
  coverage_[key] = c;
  return coverageSeen_[exact] = c;
}

bool GreedyBot::Owned::Matches(const ThePlayerData& p) const {
  if (upgrades != p.thisUpgradeDataManager.LIST_UPGRADE_ACTIVED ||
      vips != p.thisTheVipDataManager.LIST_ACTIVED_VIP_DATA)
    return false;
  size_t i = 0;
  for (const auto& item : p.thisTowerUpgradeItemData.LIST_UNIT_DATA)
    if (item.isActived &&
        (i >= items.size() || items[i++] != std::make_pair(item.eTower, item.eItem)))
      return false;
  return i == items.size();
}

GreedyBot::Owned GreedyBot::Owned::Of(const ThePlayerData& p) {
  Owned o;
  o.upgrades = p.thisUpgradeDataManager.LIST_UPGRADE_ACTIVED;
  o.vips = p.thisTheVipDataManager.LIST_ACTIVED_VIP_DATA;
  for (const auto& item : p.thisTowerUpgradeItemData.LIST_UNIT_DATA)
    if (item.isActived) o.items.emplace_back(item.eTower, item.eItem);
  return o;
}

const GreedyBot::Stats& GreedyBot::StatsOf(const TowerData& d, int level) {
  Stats& s = stats_[size_t(d.eTower)][size_t(level)];
  if (s.data == &d) return s;
  const TowerData::Context c = TowerData::Context::Current();
  s.data = &d;
  s.range = d.GetRange(level, c);
  s.dps = float(d.GetDamage(level, c)) / std::max(0.05f, d.GetActtackSpeed(level, c));
  s.buildPrice = d.iPRICE_TO_BUILD(c);
  if (level < kTopLevel) s.upgradePrice = d.GetPriceToUpgrade(level, c);
  return s;
}

GreedyBot::Firepower GreedyBot::Value(const TowerData& d, int level, eng::Vec2 at) {
  const Stats& stats = StatsOf(d, level);
  const float dps = stats.dps;
  const auto [infantry, air] = Coverage(at, stats.range);
  const bool ground = d.eTargetOfTower != TheEnumManager::TARGET_OF_TOWER::only_airforce;
  const bool sky = d.eTargetOfTower != TheEnumManager::TARGET_OF_TOWER::only_infantry;
  return {ground ? infantry * dps : 0, sky ? air * dps : 0};
}

float GreedyBot::Worth(const Firepower& f) const {
  // A kind of road that nothing standing covers yet (the air, most often) lets every enemy
  // on it through: the first firepower over it counts three times.
  return f.ground * (openGround_ ? 3.f : 1.f) + f.air * (openAir_ ? 3.f : 1.f);
}

bool GreedyBot::Standing(const Tower* tower) const {
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();
  if (!live || !tower) return false;
  const auto& list = live->thisTowerManager.LIST;
  return std::find(list.begin(), list.end(), tower) != list.end();
}

void GreedyBot::Fail(const void* target) {
  skipUntil_[target] = thinks_ + kSkipThinks;
  plan_ = {};
  plan_.step = Step::close;
}

bool GreedyBot::Skipped(const void* target) const {
  auto it = skipUntil_.find(target);
  return it != skipUntil_.end() && thinks_ < it->second;
}

bool GreedyBot::Idle() const {
  return plan_.step == Step::idle;
}

std::optional<eng::Vec2> GreedyBot::BackgroundNear(eng::Vec2 at, float within) {
  // Rings a quarter unit apart (exact in binary, so r is the same as summed quarters).
  for (int ring = 0; float(ring) * 0.25f <= within; ++ring) {
    const float r = float(ring) * 0.25f;
    for (int k = 0; k < (ring == 0 ? 1 : 16); ++k) {
      const float a = float(k) * 0.3926991f;
      const eng::Vec2 p{at.x + r * std::cos(a), at.y + r * std::sin(a)};
      const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(p);
      const TheObject* obj = hit ? hit->gameObject().GetComponent<TheObject>() : nullptr;
      if (obj && obj->strID() == "bg") return p;
    }
  }
  return std::nullopt;
}

eng::Vec2 GreedyBot::Background(int attempt) {
  if (background_.empty()) {
    // Spots of bare map in the middle of the screen (the HUD sits at the edges), one in
    // each third of its width, each as far as possible from every site and road: an open
    // panel covers one of them at most.
    const eng::Camera* cam = eng::Camera::main();
    std::vector<eng::Vec2> busy;
    for (TowerPos* p : Sites()) busy.push_back(p->POS());
    if (const TheLevel* level = TheLevel::GetInstance())
      for (const Road* road : level->thisRoadManager.LIST_ROAD)
        if (road) busy.insert(busy.end(), road->LIST_ROAD.begin(), road->LIST_ROAD.end());
    eng::Vec2 best[3]{};
    float bestGap[3] = {-1, -1, -1};
    const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
    for (int i = 0; i <= 20 && cam; ++i)
      for (int j = 0; j <= 12; ++j) {
        const eng::Vec2 world = cam->ScreenToWorld(
            {w * (0.2f + 0.6f * float(i) / 20), h * (0.25f + 0.5f * float(j) / 12)});
        const eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world);
        const TheObject* obj = hit ? hit->gameObject().GetComponent<TheObject>() : nullptr;
        if (!obj || obj->strID() != "bg") continue;
        float gap = std::numeric_limits<float>::max();
        for (eng::Vec2 b : busy) gap = std::min(gap, Dist(world, b));
        const int third = i <= 6 ? 0 : i <= 13 ? 1 : 2;
        if (gap > bestGap[third]) {
          bestGap[third] = gap;
          best[third] = world;
        }
      }
    // The middle first.
    for (int third : {1, 0, 2})
      if (bestGap[third] >= 0) background_.push_back(best[third]);
    if (background_.empty()) background_.push_back({});
  }
  return background_[size_t(attempt) % background_.size()];
}

bool GreedyBot::Decide(Hands& hands) {
  // The stats come from what the profile owns (and the level, the same all battle).
  if (const TheDataManager* dm = TheDataManager::GetInstance();
      dm && !owned_.Matches(dm->PLAYER_DATA)) {
    owned_ = Owned::Of(dm->PLAYER_DATA);
    stats_ = {};
  }
  const int gold = Gold();
  const TheLevel* level = TheLevel::GetInstance();
  const int levelIndex = level ? level->iCurrentLevel() : 0;
  const TheGameplayObjManager* live = TheGameplayObjManager::GetInstance();

  // Repairs come first: a lost tower costs far more than its repair.
  if (live)
    for (Tower* t : live->thisTowerManager.LIST) {
      const TowerData* d = t ? t->DATA() : nullptr;
      if (!d || t->isFixing || Skipped(t) || t->thisTowerHp.fFACTOR() >= kRepairBelow) continue;
      if (gold < FixPrice(*d, int(t->eTOWER_LEVEL()))) continue;
      plan_ = {Step::openTower, nullptr, t, {}, "TowerPanel/buFixHp", 0};
      hands.TapWorld(t->POS());
      return true;
    }

  // Road kinds nothing standing covers, then the best gain per gold among what the wallet
  // can pay now.
  Firepower standing;
  if (live)
    for (Tower* t : live->thisTowerManager.LIST)
      if (const TowerData* d = t ? t->DATA() : nullptr) {
        const Firepower f = Value(*d, int(t->eTOWER_LEVEL()), t->POS());
        standing.ground += f.ground;
        standing.air += f.air;
      }
  for (TowerPos* site : Sites())
    if (auto it = ordered_.find(site); it != ordered_.end() && site->isBuilding)
      if (const TowerData* d = Data(it->second)) {
        const Firepower f = Value(*d, 0, site->POS());
        standing.ground += f.ground;
        standing.air += f.air;
      }
  const auto [groundRoads, airRoads] = Coverage({}, 1e6f);
  openGround_ = standing.ground <= 0 && groundRoads > 0;
  openAir_ = standing.air <= 0 && airRoads > 0;
  float bestRatio = 0;
  Plan best;
  // The kinds this level offers, with their prices.
  std::array<std::pair<const TowerData*, int>, eng::EnumCount<TOWER>()> offers{};
  for (int k = 0; k < eng::EnumCount<TOWER>(); ++k)
    if (const TowerData* d = Data(TOWER(k)); d && levelIndex >= d->iLEVEL_UNLOCK())
      offers[size_t(k)] = {d, StatsOf(*d, 0).buildPrice};
  for (TowerPos* site : Sites()) {
    if (site->TOWER() || site->isBuilding || Skipped(site)) continue;
    for (int k = 0; k < eng::EnumCount<TOWER>(); ++k) {
      const TOWER kind = TOWER(k);
      const auto [d, price] = offers[size_t(k)];
      if (!d || price > gold) continue;
      const float ratio = Worth(Value(*d, 0, site->POS())) / float(std::max(1, price));
      if (ratio > bestRatio) {
        bestRatio = ratio;
        best = {Step::openSite, site, nullptr, kind, "", 0};
      }
    }
  }
  if (live)
    for (Tower* t : live->thisTowerManager.LIST) {
      const TowerData* d = t ? t->DATA() : nullptr;
      const int lv = t ? int(t->eTOWER_LEVEL()) : kTopLevel;
      if (!d || lv >= kTopLevel || Skipped(t)) continue;
      const int price = StatsOf(*d, lv).upgradePrice;
      if (price > gold) continue;
      const float gain = Worth(Value(*d, lv + 1, t->POS())) - Worth(Value(*d, lv, t->POS()));
      const float ratio = gain / float(std::max(1, price));
      if (ratio > bestRatio) {
        bestRatio = ratio;
        best = {Step::openTower, nullptr, t, {}, "TowerPanel/buUpgrade", 0};
      }
    }
  if (best.step != Step::idle) {
    plan_ = best;
    hands.TapWorld(best.site ? best.site->POS() : best.tower->POS());
    return true;
  }

  // Nothing to buy: a clear map is the time to bring the next wave on.
  if (EnemiesAlive() == 0)
    if (const auto buttons = RoadButtons(); !buttons.empty()) {
      hands.TapWorld(buttons.front());
      return true;
    }
  return false;
}

void GreedyBot::Think(Hands& hands) {
  ++thinks_;
  switch (plan_.step) {
    case Step::idle:
      // A panel left open may hide what the next tap is meant for; but a tap on another
      // site or tower moves the panel anyway, so a panel that will not close is left be.
      if ((hands.Shown("BuildPanel") || hands.Shown("TowerPanel")) && closeTries_ < kCloseTries) {
        hands.TapWorld(Background(closeTries_++));
        return;
      }
      closeTries_ = 0;
      Decide(hands);
      return;
    case Step::openSite:
      if (!hands.Shown("BuildPanel")) {
        if (++plan_.waited > kPanelPatience) Fail(plan_.site);
        return;
      }
      plan_.step = Step::tick;
      [[fallthrough]];
    case Step::tick:
    case Step::confirm: {
      const std::string button = "BuildPanel/buTower_" + std::string(eng::EnumName(plan_.kind));
      if (!hands.Click(button)) {
        Fail(plan_.site);
        return;
      }
      plan_.step = plan_.step == Step::tick ? Step::confirm : Step::checkBuild;
      return;
    }
    case Step::checkBuild:
      if (!plan_.site->isBuilding && !plan_.site->TOWER()) {
        Fail(plan_.site);
      } else {
        ordered_[plan_.site] = plan_.kind;
        plan_ = {};
      }
      return;
    case Step::openTower:
      if (!Standing(plan_.tower)) {
        plan_ = {};
        plan_.step = Step::close;
        return;
      }
      if (!hands.Shown("TowerPanel") || hands.Shown("TowerPanel/objLock")) {
        if (++plan_.waited > kPanelPatience) Fail(plan_.tower);
        return;
      }
      plan_.step = Step::act;
      [[fallthrough]];
    case Step::act:
      if (!hands.Click(plan_.action)) {
        Fail(plan_.tower);
        return;
      }
      plan_ = {};
      plan_.step = Step::close;
      return;
    case Step::close:
      plan_ = {};
      if (hands.Shown("BuildPanel") || hands.Shown("TowerPanel"))
        hands.TapWorld(Background(closeTries_++));
      return;
  }
}

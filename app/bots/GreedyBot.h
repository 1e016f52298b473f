#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/bots/Bot.h"
#include "core/TheEnumManager.h"

class ThePlayerData;
class TowerData;

// Spends its gold where it buys the most firepower over the road: builds the kind and
// site, or upgrades the tower, with the best gain of covered road times damage per second
// for the price it can pay now, the first over a kind of road nothing covers yet counting
// three times; repairs badly damaged towers first; calls the next wave
// early when the map is clear and nothing is left to buy.
class GreedyBot : public Bot {
 public:
  const char* Name() const override { return "greedy"; }
  void Think(Hands& hands) override;

 protected:
  // No build or tower action under way.
  bool Idle() const;
  // A spot of bare map (a tap there reaches the background) near a point.
  std::optional<eng::Vec2> BackgroundNear(eng::Vec2 at, float within);

 private:
  using TOWER = TheEnumManager::TOWER;
  enum class Step { idle, openSite, tick, confirm, checkBuild, openTower, act, close };

  struct Plan {
    Step step = Step::idle;
    TowerPos* site = nullptr;
    Tower* tower = nullptr;
    TOWER kind{};
    const char* action = "";  // the tower panel button
    int waited = 0;
  };

  // Road length within reach of a point that an enemy of the level walks, on average:
  // infantry roads, air roads.
  std::pair<float, float> Coverage(eng::Vec2 at, float range);
  // Covered road times damage per second, over ground roads and over air roads.
  struct Firepower {
    float ground = 0, air = 0;
  };
  Firepower Value(const TowerData& data, int level, eng::Vec2 at);
  // A kind's figures at a level, worked out once (they are asked for every site and tower
  // at every think): the formulas read only the level, the same all battle, and what the
  // profile owns, which is compared at each decision.
  struct Stats {
    const TowerData* data = nullptr;  // null: not worked out yet
    float range = 0, dps = 0;
    int buildPrice = 0;
    int upgradePrice = 0;  // below the top level
  };
  struct Owned {
    std::vector<TheEnumManager::UPGRADE> upgrades;
    std::vector<TheEnumManager::VIP> vips;
    std::vector<std::pair<TOWER, TheEnumManager::TOWER_UPGRADE_ITEMS>> items;
    bool Matches(const ThePlayerData& profile) const;
    static Owned Of(const ThePlayerData& profile);
  };
  const Stats& StatsOf(const TowerData& data, int level);
  float Worth(const Firepower& f) const;
  bool Decide(Hands& hands);
  bool Standing(const Tower* tower) const;
  void Fail(const void* target);
  bool Skipped(const void* target) const;
  // A spot of bare map to tap to close a panel; each attempt in a row tries another.
  eng::Vec2 Background(int attempt);

  Plan plan_;
  int thinks_ = 0;
  int closeTries_ = 0;  // background taps in a row that did not close the panels
  std::map<std::tuple<int, int, int>, std::pair<float, float>> coverage_;  // by mm of x, y, range
  struct Exact {
    uint32_t x, y, range;  // the bits of the floats
    bool operator==(const Exact&) const = default;
  };
  struct ExactHash {
    size_t operator()(const Exact& k) const {
      return size_t(k.x) * 0x9E3779B97F4A7C15ull ^ size_t(k.y) * 0xC2B2AE3D27D4EB4Full ^ k.range;
    }
  };
  std::unordered_map<Exact, std::pair<float, float>, ExactHash> coverageSeen_;
  // By kind and level.
  std::array<std::array<Stats, eng::EnumCount<TheEnumManager::TOWER_LEVEL>()>,
             eng::EnumCount<TOWER>()>
      stats_{};
  Owned owned_;  // what stats_ were worked out for
  std::map<const void*, int> skipUntil_;
  std::vector<eng::Vec2> background_;
  std::map<const TowerPos*, TOWER> ordered_;   // the kind last ordered on each site
  bool openGround_ = false, openAir_ = false;  // a road kind of the level no tower covers
};

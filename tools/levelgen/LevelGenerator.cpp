#include "tools/levelgen/LevelGenerator.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "battle/level/TheLevel.h"
#include "data/EnemyData.h"
#include "data/TheUnitManager.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "tools/levelgen/MapLayout.h"
#include "tools/levelgen/MapPainter.h"

namespace {

using ENEMIES = TheEnumManager::ENEMIES;
using Theme = MapPainter::Theme;
using Point = MapLayout::Point;

struct MapPlan {
  Theme theme;
  bool variant;  // the theme's second road surface
  MapLayout::Plan shape;
};

// The maps in the order the campaign first visits them, simple to busy.
// {ground roads, forks, air roads, sites, mirror x, mirror y}
const MapPlan kMaps[] = {
    {Theme::grassland, false, {1, 0, 1, 8, false, false}},
    {Theme::desert, false, {1, 0, 1, 9, true, false}},
    {Theme::snow, false, {2, 0, 1, 10, false, true}},
    {Theme::swamp, false, {1, 1, 1, 10, true, true}},
    {Theme::ruins, false, {2, 0, 1, 11, false, false}},
    {Theme::grassland, true, {2, 1, 2, 12, true, false}},
    {Theme::desert, true, {2, 0, 2, 12, false, true}},
    {Theme::snow, true, {2, 1, 2, 13, true, false}},
    {Theme::swamp, true, {2, 1, 1, 13, true, true}},
    {Theme::ruins, true, {3, 0, 1, 14, true, false}},
    {Theme::grassland, false, {3, 0, 2, 14, false, true}},
    {Theme::desert, false, {3, 1, 2, 15, true, true}},
    {Theme::snow, false, {3, 0, 2, 16, false, false}},
    {Theme::ruins, false, {3, 1, 2, 16, true, true}},
};
constexpr int kMapCount = int(std::size(kMaps));

// Levels 1 to 14 open the maps in turn; later levels come back to them harder.
int MapOfLevel(int number) {
  if (number <= kMapCount) return number;
  if (number <= 2 * kMapCount) return number - kMapCount;
  return number - 2 * kMapCount + 1;
}

// Writes a record's declared fields in declaration order, enumerations by name.
class Emit {
 public:
  explicit Emit(nlohmann::ordered_json& j) : j_(j) {}
  template <class T>
  void operator()(std::string_view name, T& value, const eng::FieldInfo& = {}) {
    j_[std::string(name)] = Value(value);
  }
  template <class T>
  static nlohmann::ordered_json Value(T& value) {
    if constexpr (eng::NamedEnum<T>) {
      return std::string(eng::EnumName(value));
    } else if constexpr (std::is_same_v<T, float>) {
      return std::round(double(value) * 1000) / 1000;
    } else if constexpr (std::is_arithmetic_v<T>) {
      return value;
    } else if constexpr (requires {
                           value.begin();
                           value.size();
                         }) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (auto& v : value) list.push_back(Value(v));
      return list;
    } else {
      nlohmann::ordered_json record = nlohmann::ordered_json::object();
      Emit emit(record);
      value.Fields(emit);
      return record;
    }
  }

 private:
  nlohmann::ordered_json& j_;
};

nlohmann::ordered_json Pos(Point p) {
  return {std::round(double(p.x) * 100) / 100, std::round(double(p.y) * 100) / 100};
}

// Sites are children of the level's root, and object paths start at that root.
nlohmann::ordered_json SiteObject(int i, Point at) {
  const std::string name = "TowerPos_" + std::to_string(i);
  return {{"name", name},
          {"position", Pos(at)},
          {"components",
           {{{"type", "TowerPos"},
             {"thisTimeToBuild",
              {{"objBAR", name + "/BuildBar"}, {"tranHP", name + "/BuildBar/Fill"}}}},
            {{"type", "TheObject"}, {"strObjectID", "tower_pos"}},
            {{"type", "BoxCollider2D"}, {"size", {1.2, 1.2}}}}},
          {"children",
           {{{"name", "Marker"},
             {"components",
              {{{"type", "SpriteRenderer"},
                {"sprite", "battle/towers/site_empty.svg"},
                {"size", {1.3, 1.3}},
                {"sortingOrder", -50}}}}},
            // The build countdown: the fill shrinks toward its left end.
            {{"name", "BuildBar"},
             {"active", false},
             {"position", {0, -0.75, 0}},
             {"components",
              {{{"type", "SpriteRenderer"},
                {"size", {0.9, 0.12}},
                {"color", {0.1, 0.1, 0.1, 0.85}},
                {"sortingLayer", 4},
                {"sortingOrder", 20}}}},
             {"children",
              {{{"name", "Fill"},
                {"position", {-0.43, 0, 0}},
                {"children",
                 {{{"name", "Bar"},
                   {"position", {0.43, 0, 0}},
                   {"components",
                    {{{"type", "SpriteRenderer"},
                      {"size", {0.86, 0.08}},
                      {"color", {1, 0.8, 0.25, 1}},
                      {"sortingLayer", 4},
                      {"sortingOrder", 21}}}}}}}}}}}}}};
}

// The designer's rules for a level's configuration beyond the authoring formulas.
struct Rules {
  // Enemy hit points by wave progress (early, middle and late waves) and enemy damage by
  // mode: they grow with the level, and the later multipliers weigh more in the harder
  // modes, whose thresholds come earlier.
  // A map with more ways in splits the towers between them, and a level whose enemy list
  // holds heavier kinds (more hit points for their speed, more hearts at the exit) brings
  // more of them: both make its enemies softer. Special variants make them softer still.
  static float Toughness(int index, int entries, const std::vector<ENEMIES>& kinds) {
    const TheUnitManager* units = TheUnitManager::GetInstance();
    float weight = 0;
    int counted = 0;
    for (ENEMIES e : kinds) {
      const auto* entry = units ? units->thisEnemyManager.Get(e) : nullptr;
      const EnemyData* d = entry ? entry->DATA() : nullptr;
      if (!d || d->fSpeed <= 0) continue;
      weight += float(d->iBaseHP) / d->fSpeed * float(std::max(1, d->iHeart));
      ++counted;
    }
    const float heavy =
        counted ? std::clamp(std::sqrt(230.f * float(counted) / weight), 0.6f, 1.3f) : 1.f;
    const float specials = Specials(index + 1) ? kSpecialSoftening : 1.f;
    return kTrim[index] * specials * heavy * (0.36f + 0.0144f * float(index)) /
           (1.f + 0.35f * float(entries - 1));
  }
  static constexpr float kMiddle = 2.25f, kLate = 6.5f;
  // Special variants on the second and fourth level of every chapter after the first. A
  // stronger one has thirty times the hit points at half the speed, and about one sub-wave
  // in four ends with one, so the rest of such a level's enemies are softer.
  static bool Specials(int number) {
    const int place = (number - 1) % LevelGenerator::kLevelsPerChapter;
    return number > LevelGenerator::kLevelsPerChapter && (place == 1 || place == 3);
  }
  static constexpr float kSpecialSoftening = 0.45f;
  // What the balance report showed each level to need beyond the rules above.
  static constexpr float kTrim[LevelGenerator::kLevels] = {
      2.7f,  3.06f, 3.6f,  1.47f, 1.47f, 1.47f, 1,     0.26f, 0.26f, 1.2f,   // 1-10
      2.5f,  0.9f,  1.52f, 1,     0.64f, 1.08f, 1.5f,  1.2f,  1,     0.49f,  // 11-20
      1.44f, 0.9f,  0.13f, 0.68f, 0.43f, 1,     0.68f, 0.48f, 0.38f, 0.68f,  // 21-30
      0.75f, 0.52f, 1.2f,  0.33f, 0.88f, 0.96f, 0.31f, 1.2f,  0.27f, 0.75f,  // 31-40
      0.26f,                                                                 // 41-41
  };
  // Enemies per sub-wave: fewer on levels with many waves, so a level lasts minutes, not
  // a quarter of an hour. A sub-wave needs four for its last enemy to be a special one.
  static int SubWave(int index, int waves) {
    const float minutes = 4.0f + 1.2f * float(index) / float(LevelGenerator::kLevels - 1);
    // The first levels, where few towers stand, come in longer lines.
    const int least = index < 3 ? 8 : Specials(index + 1) ? 4 : 3;
    return std::clamp(int(std::lround(95.f * minutes / 4.4f / float(waves))), least, 20);
  }
  // Chapter ends bring a boss, the weakest first.
  static bool Boss(int number) {
    return number % LevelGenerator::kLevelsPerChapter == 0 || number == LevelGenerator::kLevels;
  }
  static ENEMIES BossKind(int number) {
    static constexpr ENEMIES kBosses[] = {ENEMIES::boss_bug, ENEMIES::boss_scifi_ship,
                                          ENEMIES::boss_tank_tiger, ENEMIES::boss_tank_sherman};
    const int chapter = (number - 1) / LevelGenerator::kLevelsPerChapter;
    return number == LevelGenerator::kLevels ? ENEMIES::boss_tank_sherman : kBosses[chapter % 4];
  }
};

uint64_t SeedOf(uint64_t seed, int what, int number) {
  return seed * 1000003u + uint64_t(what) * 7919u + uint64_t(number);
}

LevelGenerator::Map MakeMap(uint64_t seed, int number, MapLayout& layout) {
  const MapPlan& plan = kMaps[number - 1];
  eng::Random::InitState(SeedOf(seed, 1, number));
  const auto start = std::chrono::steady_clock::now();
  layout = MapLayout::Search(plan.shape);
  LevelGenerator::Map map;
  map.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  map.number = number;
  map.theme = MapPainter::ThemeName(plan.theme);
  map.searches = layout.searches;
  eng::Random::InitState(SeedOf(seed, 2, number));
  map.svg = MapPainter::Paint(layout, plan.theme, plan.variant);
  return map;
}

LevelGenerator::Level MakeLevel(uint64_t seed, int number, int mapNumber, const MapLayout& map) {
  eng::Random::InitState(SeedOf(seed, 3, number));
  const int index = number - 1;

  TheLevel::LevelConfig config;
  config.iIndexOfLevel = index;
  config.LIST_MODE_CONFIG.resize(3);
  config.AutoConfig();
  config.ConfigListEnemyForThisLevel();
  const float tough = Rules::Toughness(index, map.groundEntries, config.LIST_ENEMIES_CONFIG);
  config.fDifficuftValue_Easy = tough;
  config.fDifficuftValue_Normal = tough * Rules::kMiddle;
  config.fDifficuftValue_Hard = tough * Rules::kLate;
  config.iContainSpecialEnemy = Rules::Specials(number);
  config.iNumberEnemyOfSubWave = Rules::SubWave(index, config.iNUMBER_OF_WAVE());
  config.isLastLevel = number == LevelGenerator::kLevels;
  if (Rules::Boss(number)) {
    config.hasBoss = true;
    config.thisBOSS = Rules::BossKind(number);
  }

  LevelGenerator::Level level;
  level.number = number;
  level.map = mapNumber;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  children.push_back({{"name", "Map"},
                      {"components",
                       {{{"type", "SpriteRenderer"},
                         {"sprite", "battle/maps/map_" + std::to_string(mapNumber) + ".svg"},
                         {"size", {MapLayout::kPictureWidth, MapLayout::kPictureHeight}},
                         {"sortingOrder", -1000}}}}});
  for (size_t r = 0; r < map.roads.size(); ++r) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (size_t i = 0; i < map.roads[r].points.size(); ++i)
      points.push_back(
          {{"name", "P" + std::to_string(i)}, {"position", Pos(map.roads[r].points[i])}});
    children.push_back(
        {{"name", "Road_" + std::to_string(r)},
         {"components",
          {{{"type", "Road"}, {"eRoad", std::string(eng::EnumName(map.roads[r].kind))}}}},
         {"children", points}});
  }
  for (size_t i = 0; i < map.sites.size(); ++i)
    children.push_back(SiteObject(int(i), map.sites[i]));

  nlohmann::ordered_json driver = {{"type", "TheLevel"}};
  driver["thisLevelConfig"] = Emit::Value(config);
  level.json = {{"template",
                 {{"name", "Level_" + std::to_string(number)},
                  {"components", {driver}},
                  {"children", children}}}};
  return level;
}

}  // namespace

LevelGenerator::Campaign LevelGenerator::Generate(uint64_t seed) {
  Campaign campaign;
  std::vector<MapLayout> layouts(kMapCount);
  for (int m = 1; m <= kMapCount; ++m)
    campaign.maps.push_back(MakeMap(seed, m, layouts[size_t(m - 1)]));
  for (int n = 1; n <= kLevels; ++n) {
    const int m = MapOfLevel(n);
    campaign.levels.push_back(MakeLevel(seed, n, m, layouts[size_t(m - 1)]));
  }
  return campaign;
}

bool LevelGenerator::Write(const Campaign& campaign, const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path levels = fs::path(contentDir) / "Levels",
                 maps = fs::path(contentDir) / "art/battle/maps";
  fs::create_directories(levels, ec);
  fs::create_directories(maps, ec);
  // Nothing of an earlier campaign stays behind.
  for (const fs::path& folder : {levels, maps})
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
  auto write = [](const fs::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return bool(out);
  };
  for (const Level& l : campaign.levels)
    if (!write(levels / ("Level_" + std::to_string(l.number) + ".json"), l.json.dump(2) + "\n"))
      return false;
  for (const Map& m : campaign.maps)
    if (!write(maps / ("map_" + std::to_string(m.number) + ".svg"), m.svg)) return false;
  return true;
}

#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "battle/level/TheLevel.h"
#include "data/TheUnitManager.h"
#include "engine/Fields.h"
#include "engine/Random.h"

namespace {

using ENEMIES = TheEnumManager::ENEMIES;
using KIND = TheEnumManager::KIND_OF_ENEMY;

struct P {
  float x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float Length(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float Dist(P a, P b) { return Length(a - b); }

float SegmentDist(P p, P a, P b) {
  P ab = b - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
  return Dist(p, a + ab * t);
}

struct Path {
  KIND kind = KIND::infantry;
  std::vector<P> points;

  float DistanceTo(P p) const {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      best = std::min(best, SegmentDist(p, points[i], points[i + 1]));
    return best;
  }
  float LengthTotal() const {
    float total = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) total += Dist(points[i], points[i + 1]);
    return total;
  }
  // The point at distance s along the path, and the direction of its segment.
  P At(float s, P& dir) const {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      float len = Dist(points[i], points[i + 1]);
      if (s <= len || i + 2 == points.size()) {
        dir = (points[i + 1] - points[i]) * (1 / std::max(len, 1e-6f));
        return points[i] + dir * std::min(s, len);
      }
      s -= len;
    }
    dir = {1, 0};
    return points.front();
  }
};

constexpr float kHalfW = LevelGenerator::kWidth / 2;
constexpr float kHalfH = LevelGenerator::kHeight / 2;
// Interior bounds of the roads' turning points and the sites; the top keeps room for the HUD.
constexpr float kLeft = -kHalfW + 0.9f, kRight = kHalfW - 0.9f;
constexpr float kBottom = -kHalfH + 0.9f, kTop = kHalfH - 1.3f;

float Rand(float a, float b) { return eng::Random::Range(a, b); }
int Rand(int a, int bExclusive) { return eng::Random::Range(a, bExclusive); }

// An orthogonal road from an edge to the base, turning at a few columns.
Path GroundRoad(int entry, P base) {
  Path road;
  road.kind = KIND::infantry;
  int columns = 2 + Rand(0, 2);
  float firstX = entry == 0 ? kHalfW : Rand(-0.5f, 6.5f);
  float lastX = base.x + 2.2f;
  std::vector<float> xs;
  if (entry == 0) {
    float span = (kRight - 1.0f) - lastX;
    for (int i = 0; i < columns; ++i)
      xs.push_back(kRight - 1.0f - (float(i) + 0.5f) * span / float(columns) + Rand(-0.5f, 0.5f));
  } else {
    xs.push_back(firstX);
    float span = firstX - 2.5f - lastX;
    for (int i = 1; i < columns; ++i)
      xs.push_back(firstX - 2.5f - float(i - 1) * span / float(std::max(columns - 1, 1)) -
                   Rand(0.f, 0.6f));
  }
  float y = entry == 0 ? Rand(-3.4f, 3.4f) : (entry == 1 ? kHalfH : -kHalfH);
  road.points.push_back({firstX, y});
  for (size_t i = 0; i < xs.size(); ++i) {
    if (entry == 0 || i > 0) road.points.push_back({xs[i], y});
    float next = y;
    if (i + 1 == xs.size()) {
      next = base.y;
    } else {
      for (int tries = 0; tries < 20 && std::fabs(next - y) < 2.0f; ++tries)
        next = Rand(kBottom + 0.4f, kTop - 0.4f);
    }
    y = next;
    road.points.push_back({xs[i], y});
  }
  road.points.push_back(base);
  return road;
}

// A faint lane for aircraft: from an edge over one bend to the base.
Path AirRoad(P base) {
  Path road;
  road.kind = KIND::air_force;
  int entry = Rand(0, 3);
  P start = entry == 0   ? P{kHalfW, Rand(-4.0f, 4.0f)}
            : entry == 1 ? P{Rand(-2.0f, 8.0f), kHalfH}
                         : P{Rand(-2.0f, 8.0f), -kHalfH};
  P mid{Rand(-3.0f, 4.0f), Rand(kBottom, kTop)};
  road.points = {start, mid, base};
  return road;
}

bool Acceptable(const std::vector<Path>& roads, P base) {
  for (const Path& r : roads) {
    for (size_t i = 0; i + 1 < r.points.size(); ++i)
      if (Dist(r.points[i], r.points[i + 1]) < 1.4f) return false;
    for (size_t i = 1; i + 1 < r.points.size(); ++i) {
      const P& p = r.points[i];
      if (p.x < kLeft - 0.5f || p.x > kRight || p.y < kBottom || p.y > kTop) return false;
    }
  }
  // Ground roads may cross but not run side by side.
  for (size_t a = 0; a < roads.size(); ++a)
    for (size_t b = 0; b < roads.size(); ++b) {
      if (a == b || roads[a].kind != KIND::infantry || roads[b].kind != KIND::infantry) continue;
      float close = 0, total = roads[a].LengthTotal();
      for (float s = 0; s < total; s += 0.25f) {
        P dir;
        P p = roads[a].At(s, dir);
        if (Dist(p, base) > 3.0f && roads[b].DistanceTo(p) < 1.6f) close += 0.25f;
      }
      if (close > 3.5f) return false;
    }
  return true;
}

float GroundDistance(const std::vector<Path>& roads, P p) {
  float best = 1e9f;
  for (const Path& r : roads)
    if (r.kind == KIND::infantry) best = std::min(best, r.DistanceTo(p));
  return best;
}

// The corners the battle HUD covers on a 16:9 screen (counters top left, speed and pause
// top right, the power-up bag bottom right), with half a site to spare.
bool UnderHud(P site) {
  return (site.x < -1.6f && site.y > 2.9f) || (site.x > 6.5f && site.y > 3.6f) ||
         (site.x > 7.1f && site.y < -3.4f);
}

std::vector<P> PlaceSites(const std::vector<Path>& roads, P base, int wanted) {
  std::vector<P> sites;
  for (int tries = 0; tries < 6000 && int(sites.size()) < wanted; ++tries) {
    const Path& road = roads[size_t(Rand(0, int(roads.size())))];
    P dir;
    P on = road.At(Rand(0.8f, road.LengthTotal() - 1.5f), dir);
    float side = Rand(0, 2) == 0 ? 1.f : -1.f;
    P site = on + P{-dir.y, dir.x} * (side * Rand(1.4f, 2.1f));
    site = {std::round(site.x * 10) / 10, std::round(site.y * 10) / 10};
    if (site.x < kLeft || site.x > kRight || site.y < kBottom || site.y > kTop) continue;
    if (UnderHud(site)) continue;
    if (GroundDistance(roads, site) < 1.3f || Dist(site, base) < 2.2f) continue;
    float nearest = 1e9f;
    for (const Path& r : roads) nearest = std::min(nearest, r.DistanceTo(site));
    if (nearest > 2.4f) continue;
    if (std::any_of(sites.begin(), sites.end(), [&](P s) { return Dist(s, site) < 1.8f; }))
      continue;
    sites.push_back(site);
  }
  return sites;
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
    } else if constexpr (requires { value.begin(); value.size(); }) {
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

nlohmann::ordered_json Pos(P p) {
  return {std::round(double(p.x) * 100) / 100, std::round(double(p.y) * 100) / 100};
}

// The map picture, 100 px per world unit.
class Svg {
 public:
  std::string text;

  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    text += buf;
    text += '\n';
  }
  static float X(float x) { return (x + kHalfW) * 100; }
  static float Y(float y) { return (kHalfH - y) * 100; }
  static std::string Points(const std::vector<P>& ps) {
    std::string s;
    char buf[64];
    for (P p : ps) {
      std::snprintf(buf, sizeof buf, "%s%.1f,%.1f", s.empty() ? "" : " ", X(p.x), Y(p.y));
      s += buf;
    }
    return s;
  }
};

struct Decor {
  int kind;  // 0 tree, 1 bush, 2 rock
  P at;
  float r;
};

void DrawTree(Svg& svg, const Decor& d, int tone) {
  static const char* kLeaf[2][3] = {{"#6fae4f", "#4f8a38", "#336127"},
                                    {"#8aa84a", "#6b8a34", "#4a6424"}};
  const char* const* c = kLeaf[tone];
  float x = Svg::X(d.at.x), y = Svg::Y(d.at.y), r = d.r * 100;
  svg.Add(R"(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#1d2a12" opacity="0.3"/>)",
          x + r * 0.25f, y + r * 0.3f, r * 1.05f, r * 0.9f);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="#1f3317" stroke-width="3"/>)",
          x, y, r, c[2]);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>)", x - r * 0.12f, y - r * 0.12f,
          r * 0.78f, c[1]);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>)", x - r * 0.3f, y - r * 0.3f,
          r * 0.42f, c[0]);
}

void DrawBush(Svg& svg, const Decor& d) {
  float x = Svg::X(d.at.x), y = Svg::Y(d.at.y), r = d.r * 100;
  const float off[3][2] = {{-0.6f, 0.2f}, {0.55f, 0.25f}, {0, -0.35f}};
  for (auto& o : off)
    svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#4f8a38" stroke="#1f3317" stroke-width="3"/>)",
            x + o[0] * r, y + o[1] * r, r * 0.7f);
  for (auto& o : off)
    svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#6fae4f"/>)", x + o[0] * r - r * 0.18f,
            y + o[1] * r - r * 0.18f, r * 0.3f);
}

void DrawRock(Svg& svg, const Decor& d) {
  float x = Svg::X(d.at.x), y = Svg::Y(d.at.y), r = d.r * 100;
  svg.Add(R"(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#1d2a12" opacity="0.3"/>)",
          x + r * 0.2f, y + r * 0.25f, r * 1.05f, r * 0.8f);
  svg.Add(R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#8d887c" stroke="#4a4741" stroke-width="3" stroke-linejoin="round"/>)",
          x - r, y + r * 0.2f, x - r * 0.55f, y - r * 0.7f, x + r * 0.35f, y - r * 0.85f,
          x + r, y - r * 0.1f, x + r * 0.6f, y + r * 0.7f, x - r * 0.4f, y + r * 0.75f);
  svg.Add(R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#b4b0a6"/>)",
          x - r * 0.7f, y, x - r * 0.45f, y - r * 0.55f, x + r * 0.25f, y - r * 0.65f,
          x - r * 0.1f, y - r * 0.1f);
}

std::string DrawMap(int number, const std::vector<Path>& roads, P base,
                    const std::vector<P>& sites) {
  Svg svg;
  svg.Add(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">)");
  svg.Add(R"(<rect width="1920" height="1080" fill="#6f9e48"/>)");
  for (int i = 0; i < 16; ++i)
    svg.Add(R"(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.45"/>)",
            Svg::X(Rand(-kHalfW, kHalfW)), Svg::Y(Rand(-kHalfH, kHalfH)), Rand(90.f, 260.f),
            Rand(60.f, 170.f), i % 2 ? "#5b8a3c" : "#80ad58");
  for (int i = 0; i < 90; ++i) {
    float x = Svg::X(Rand(-kHalfW, kHalfW)), y = Svg::Y(Rand(-kHalfH, kHalfH));
    svg.Add(R"(<path d="M%.1f %.1fl5 -12M%.1f %.1fl-4 -10" stroke="#4a7631" stroke-width="3" stroke-linecap="round"/>)",
            x, y, x + 6, y);
  }

  // Ground roads: a dark edge, the band, and a centre line; asphalt on even levels.
  bool asphalt = number % 2 == 0;
  const char* edge = asphalt ? "#3f3e3a" : "#8a7748";
  const char* band = asphalt ? "#6b6a66" : "#d8c48e";
  for (const Path& r : roads)
    if (r.kind == KIND::infantry)
      svg.Add(R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="116" stroke-linejoin="round" stroke-linecap="round"/>)",
              Svg::Points(r.points).c_str(), edge);
  for (const Path& r : roads)
    if (r.kind == KIND::infantry)
      svg.Add(R"(<polyline points="%s" fill="none" stroke="%s" stroke-width="96" stroke-linejoin="round" stroke-linecap="round"/>)",
              Svg::Points(r.points).c_str(), band);
  for (const Path& r : roads)
    if (r.kind == KIND::infantry)
      svg.Add(asphalt
                  ? R"(<polyline points="%s" fill="none" stroke="#e6dfc4" stroke-width="5" stroke-dasharray="28 22" stroke-linejoin="round"/>)"
                  : R"(<polyline points="%s" fill="none" stroke="#c4ae76" stroke-width="30" stroke-linejoin="round" stroke-linecap="round" opacity="0.7"/>)",
              Svg::Points(r.points).c_str());

  // Scenery stays clear of the roads, the sites and the base.
  std::vector<Decor> decor;
  int wanted = 34 + Rand(0, 10);
  for (int tries = 0; tries < 3000 && int(decor.size()) < wanted; ++tries) {
    int kind = Rand(0, 100);
    kind = kind < 45 ? 0 : kind < 80 ? 1 : 2;
    float r = kind == 0 ? Rand(0.32f, 0.55f) : kind == 1 ? Rand(0.2f, 0.3f) : Rand(0.15f, 0.3f);
    P at{Rand(-kHalfW + 0.3f, kHalfW - 0.3f), Rand(-kHalfH + 0.3f, kHalfH - 0.3f)};
    if (GroundDistance(roads, at) < 0.65f + r) continue;
    if (Dist(at, base) < 1.6f + r) continue;
    if (std::any_of(sites.begin(), sites.end(), [&](P s) { return Dist(s, at) < 0.8f + r; }))
      continue;
    if (std::any_of(decor.begin(), decor.end(),
                    [&](const Decor& d) { return Dist(d.at, at) < d.r + r + 0.1f; }))
      continue;
    decor.push_back({kind, at, r});
  }
  // Lower objects first, so canopies overlap what lies behind them.
  std::stable_sort(decor.begin(), decor.end(),
                   [](const Decor& a, const Decor& b) { return a.at.y > b.at.y; });
  for (const Decor& d : decor) {
    if (d.kind == 0)
      DrawTree(svg, d, Rand(0, 2));
    else if (d.kind == 1)
      DrawBush(svg, d);
    else
      DrawRock(svg, d);
  }

  // The base: a sandbag ring around a bunker with a flag.
  float bx = Svg::X(base.x), by = Svg::Y(base.y);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="92" fill="#7d6040" stroke="#54402a" stroke-width="3"/>)", bx, by);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="80" fill="none" stroke="#b9a46e" stroke-width="22" stroke-dasharray="26 6"/>)", bx, by);
  svg.Add(R"(<circle cx="%.1f" cy="%.1f" r="80" fill="none" stroke="#54402a" stroke-width="2"/>)", bx, by);
  svg.Add(R"(<rect x="%.1f" y="%.1f" width="76" height="60" rx="8" fill="#8d887c" stroke="#3a3630" stroke-width="3"/>)", bx - 38, by - 30);
  svg.Add(R"(<rect x="%.1f" y="%.1f" width="52" height="12" rx="3" fill="#3a3630"/>)", bx - 26, by - 8);
  svg.Add(R"(<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#3a3630" stroke-width="5" stroke-linecap="round"/>)", bx + 24, by - 20, bx + 24, by - 78);
  svg.Add(R"(<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="#c0392b" stroke="#5e1b14" stroke-width="3" stroke-linejoin="round"/>)",
          bx + 26, by - 78, bx + 66, by - 66, bx + 26, by - 54);

  // Air lanes over everything, faint and dashed.
  for (const Path& r : roads)
    if (r.kind == KIND::air_force)
      svg.Add(R"(<polyline points="%s" fill="none" stroke="#f4f8ff" stroke-width="8" stroke-dasharray="34 26" stroke-linecap="round" stroke-linejoin="round" opacity="0.4"/>)",
              Svg::Points(r.points).c_str());
  svg.Add("</svg>");
  return svg.text;
}

// Sites are children of the level's root, and object paths start at that root.
nlohmann::ordered_json SiteObject(int i, P at) {
  const std::string name = "TowerPos_" + std::to_string(i);
  return {{"name", name},
          {"position", Pos(at)},
          {"components",
           {{{"type", "TowerPos"},
             {"thisTimeToBuild", {{"objBAR", name + "/BuildBar"}, {"tranHP", name + "/BuildBar/Fill"}}}},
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

LevelGenerator::Level MakeLevel(uint64_t seed, int number) {
  eng::Random::InitState(seed * 1000003u + uint64_t(number));
  const int index = number - 1;

  TheLevel::LevelConfig config;
  config.iIndexOfLevel = index;
  config.LIST_MODE_CONFIG.resize(3);
  config.AutoConfig();
  config.ConfigListEnemyForThisLevel();
  // The designer's multipliers: enemies toughen with the mode and the level.
  config.fDifficuftValue_Easy = 1.0f + 0.05f * float(index);
  config.fDifficuftValue_Normal = 1.3f + 0.08f * float(index);
  config.fDifficuftValue_Hard = 1.7f + 0.1f * float(index);
  // Special variants (30 times the hit points) from the sixth level on.
  config.iContainSpecialEnemy = index >= 5;
  // Shorter sub-waves on the first levels, while the player learns the towers.
  config.iNumberEnemyOfSubWave = std::min(20, 10 + index);
  if (number % 5 == 0) {
    // Every fifth level ends with a boss, the weakest first.
    static constexpr ENEMIES kBosses[] = {ENEMIES::boss_bug, ENEMIES::boss_scifi_ship,
                                          ENEMIES::boss_tank_tiger, ENEMIES::boss_tank_sherman};
    config.hasBoss = true;
    config.thisBOSS = kBosses[(number / 5 - 1) % 4];
  }

  const TheUnitManager* units = TheUnitManager::GetInstance();
  auto isAir = [&](ENEMIES e) { return units && units->thisEnemyManager.IsAirforce(e); };
  bool needAir = std::any_of(config.LIST_ENEMIES_CONFIG.begin(), config.LIST_ENEMIES_CONFIG.end(),
                             isAir) ||
                 (config.hasBoss && isAir(config.thisBOSS));
  // Up to two ground roads on the first five levels, three later.
  int groundCount = std::min(index < 5 ? 2 : 3, 1 + Rand(0, std::min(index, 2) + 1));
  int airCount = needAir ? 1 + Rand(0, 2) : 0;
  int siteCount = std::min(14, 8 + index + Rand(0, 3));

  std::vector<Path> roads;
  std::vector<P> sites;
  P base;
  int attempts = 0, rejected = 0;
  for (;;) {
    ++attempts;
    roads.clear();
    base = {-kHalfW + 1.3f, Rand(-2.2f, 2.0f)};
    for (int i = 0; i < groundCount; ++i) roads.push_back(GroundRoad(i == 0 ? 0 : Rand(0, 3), base));
    for (int i = 0; i < airCount; ++i) roads.push_back(AirRoad(base));
    if (!Acceptable(roads, base)) { ++rejected; continue; }
    sites = PlaceSites(roads, base, siteCount);
    if (int(sites.size()) == siteCount) break;
  }
  std::fprintf(stderr, "level %d: %d attempts, %d rejected\n", number, attempts, rejected);

  LevelGenerator::Level level;
  level.number = number;
  std::string name = "Level_" + std::to_string(number);
  std::string map = "battle/maps/level_" + std::to_string(number) + ".svg";
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  children.push_back({{"name", "Map"},
                      {"components",
                       {{{"type", "SpriteRenderer"},
                         {"sprite", map},
                         {"size", {LevelGenerator::kWidth, LevelGenerator::kHeight}},
                         {"sortingOrder", -1000}}}}});
  for (size_t r = 0; r < roads.size(); ++r) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (size_t i = 0; i < roads[r].points.size(); ++i)
      points.push_back({{"name", "P" + std::to_string(i)}, {"position", Pos(roads[r].points[i])}});
    children.push_back({{"name", "Road_" + std::to_string(r)},
                        {"components", {{{"type", "Road"}, {"eRoad", std::string(eng::EnumName(roads[r].kind))}}}},
                        {"children", points}});
  }
  for (size_t i = 0; i < sites.size(); ++i) children.push_back(SiteObject(int(i), sites[i]));

  nlohmann::ordered_json driver = {{"type", "TheLevel"}};
  driver["thisLevelConfig"] = Emit::Value(config);
  level.json = {{"template",
                 {{"name", name}, {"components", {driver}}, {"children", children}}}};
  level.svg = DrawMap(number, roads, base, sites);
  return level;
}

}  // namespace

std::vector<LevelGenerator::Level> LevelGenerator::Generate(uint64_t seed, int count) {
  std::vector<Level> levels;
  for (int n = 1; n <= count; ++n) levels.push_back(MakeLevel(seed, n));
  return levels;
}

bool LevelGenerator::Write(const std::vector<Level>& levels, const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(contentDir) / "Levels", ec);
  fs::create_directories(fs::path(contentDir) / "art/battle/maps", ec);
  for (const Level& l : levels) {
    std::string n = std::to_string(l.number);
    fs::path json = fs::path(contentDir) / "Levels" / ("Level_" + n + ".json");
    fs::path svg = fs::path(contentDir) / "art/battle/maps" / ("level_" + n + ".svg");
    std::ofstream a(json), b(svg);
    a << l.json.dump(2) << '\n';
    b << l.svg;
    if (!a || !b) {
      std::fprintf(stderr, "cannot write %s or %s\n", json.c_str(), svg.c_str());
      return false;
    }
  }
  return true;
}

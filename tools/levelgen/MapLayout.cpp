#include "tools/levelgen/MapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Random.h"

namespace {

using KIND = TheEnumManager::KIND_OF_ENEMY;
using Point = MapLayout::Point;
using Path = MapLayout::Path;

constexpr int kCols = 16, kRows = 9;
constexpr float kCornerRadius = 0.6f;
constexpr int kSpacing = 3;   // cells between two runs of road (Chebyshev), room for a site
constexpr int kMinRun = 2;    // cells between two turns
constexpr int kEntryRun = 3;  // straight cells from the edge, where the wave button sits
constexpr int kStepBudget = 2500;

struct Cell {
  int c = 0, r = 0;
  bool operator==(const Cell&) const = default;
};
Cell operator+(Cell a, Cell b) {
  return {a.c + b.c, a.r + b.r};
}
Cell operator-(Cell a, Cell b) {
  return {a.c - b.c, a.r - b.r};
}
Cell operator*(Cell a, int s) {
  return {a.c * s, a.r * s};
}
int Cheb(Cell a, Cell b) {
  return std::max(std::abs(a.c - b.c), std::abs(a.r - b.r));
}
int Manhattan(Cell a, Cell b) {
  return std::abs(a.c - b.c) + std::abs(a.r - b.r);
}
constexpr Cell kDirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

float Rand(float a, float b) {
  return eng::Random::Range(a, b);
}
int Rand(int a, int bExclusive) {
  return eng::Random::Range(a, bExclusive);
}

// The canonical grid (base on the left) and where the map's mirroring puts it.
struct Frame {
  bool mirrorX = false, mirrorY = false;
  Point World(Cell k) const {
    const int c = mirrorX ? kCols - 1 - k.c : k.c;
    const int r = mirrorY ? kRows - 1 - k.r : k.r;
    return {MapLayout::kCell * (float(c) - float(kCols - 1) / 2),
            MapLayout::kCell * (float(r) - float(kRows - 1) / 2)};
  }
  Point Dir(Cell d) const { return {float(mirrorX ? -d.c : d.c), float(mirrorY ? -d.r : d.r)}; }
  bool Allowed(Cell k) const {
    return k.c >= 0 && k.c < kCols && k.r >= 0 && k.r < kRows &&
           !MapLayout::UnderHud(World(k), 0.55f);
  }
};

// A road as cells from its entry to the base.
struct CellRoad {
  std::vector<Cell> cells;
  Cell inward;  // direction of the first step
};

class Walker {
 public:
  Walker(const Frame& frame, const std::vector<Cell>& others) : frame_(frame), others_(others) {}

  bool Free(Cell k) const {
    if (!frame_.Allowed(k)) return false;
    return std::all_of(others_.begin(), others_.end(),
                       [&](Cell o) { return Cheb(o, k) >= kSpacing; });
  }

  // Extends `path` (its start already in) to `goal` in minLen to maxLen cells.
  bool Walk(std::vector<Cell>& path, Cell goal, int minLen, int maxLen) {
    path_ = path;
    goal_ = goal;
    min_ = minLen;
    max_ = maxLen;
    steps_ = 0;
    if (!Next(path_.back() - path_[path_.size() - 2], RunOf(path_))) return false;
    path = path_;
    return true;
  }

 private:
  static int RunOf(const std::vector<Cell>& p) {
    int run = 1;
    for (size_t i = p.size() - 1; i >= 2 && p[i] - p[i - 1] == p[i - 1] - p[i - 2]; --i) ++run;
    return run;
  }

  bool Fits(Cell n) const {
    const int len = int(path_.size());
    for (int i = 0; i < len; ++i) {
      if (path_[size_t(i)] == n) return false;
      if (len - i > 5 && Cheb(path_[size_t(i)], n) < kSpacing) return false;
    }
    return n == goal_ || Free(n);
  }

  bool Next(Cell dir, int run) {
    if (++steps_ > kStepBudget) return false;
    const Cell at = path_.back();
    const int len = int(path_.size());
    if (at == goal_) return len >= min_;
    const int slack = max_ - len - Manhattan(at, goal_);
    struct Option {
      Cell d;
      float key;
    };
    Option options[4];
    int count = 0;
    for (Cell d : kDirs) {
      if (d == dir * -1) continue;
      const bool turn = !(d == dir);
      if (turn && run < kMinRun) continue;
      const Cell n = at + d;
      if (Manhattan(n, goal_) > max_ - len - 1) continue;
      if (!Fits(n)) continue;
      float w = turn ? 1.6f : 2.2f;
      if (Manhattan(n, goal_) < Manhattan(at, goal_)) w += slack < 6 ? 3.f : 0.6f;
      options[count++] = {d, w * Rand(0.3f, 1.5f)};
    }
    for (int i = 1; i < count; ++i)
      for (int k = i; k > 0 && options[k].key > options[k - 1].key; --k)
        std::swap(options[k], options[k - 1]);
    for (int i = 0; i < count; ++i) {
      const Cell d = options[i].d;
      path_.push_back(at + d);
      if (Next(d, d == dir ? run + 1 : 1)) return true;
      path_.pop_back();
      if (steps_ > kStepBudget) return false;
    }
    return false;
  }

  const Frame& frame_;
  const std::vector<Cell>& others_;
  std::vector<Cell> path_;
  Cell goal_;
  int min_ = 0, max_ = 0;
  int steps_ = 0;
};

// An entry on one of the canonical map's edges away from the base (any side, or -1),
// chosen among those whose first cells are free: those cells.
bool Entry(const Walker& walker, const Frame& frame, int wantedSide, std::vector<Cell>& start,
           Cell& inward) {
  struct Option {
    Cell first, inward;
  };
  std::vector<Option> options;
  for (int side = 0; side < 3; ++side) {
    if (wantedSide >= 0 && side != wantedSide) continue;
    if (side == 0)
      for (int r = 1; r < kRows - 1; ++r) options.push_back({{kCols - 1, r}, {-1, 0}});
    else
      for (int c = 5; c < kCols - 2; ++c)
        options.push_back({{c, side == 1 ? kRows - 1 : 0}, {0, side == 1 ? -1 : 1}});
  }
  std::erase_if(options, [&](const Option& o) {
    for (int i = 0; i < kEntryRun; ++i)
      if (!walker.Free(o.first + o.inward * i)) return true;
    return !MapLayout::OnEveryScreen(
        frame.World(o.first + o.inward) + frame.Dir(o.inward) * MapLayout::kButtonInset, 0.6f);
  });
  if (options.empty()) return false;
  const Option& o = options[size_t(Rand(0, int(options.size())))];
  inward = o.inward;
  start.clear();
  for (int i = 0; i < kEntryRun; ++i) start.push_back(o.first + o.inward * i);
  return true;
}

bool Straight(const std::vector<Cell>& cells, size_t j) {
  return j > 0 && j + 1 < cells.size() && cells[j] - cells[j - 1] == cells[j + 1] - cells[j];
}

// A place where a road can meet `road` at cell j from the side n: three free cells.
bool Meeting(const Walker& walker, const std::vector<Cell>& road, size_t j, Cell n) {
  if (j + 1 < road.size() && !Straight(road, j)) return false;
  if (j + 1 == road.size() && road[j] - road[j - 1] == n * -1) return false;
  return walker.Free(road[j] + n * 3);
}

bool MeetingCellsAllowed(const Frame& frame, Cell at, Cell n) {
  return frame.Allowed(at + n) && frame.Allowed(at + n * 2) && frame.Allowed(at + n * 3);
}

std::vector<Cell> AllCells(const std::vector<CellRoad>& roads) {
  std::vector<Cell> all;
  for (const auto& r : roads)
    for (Cell k : r.cells)
      if (std::find(all.begin(), all.end(), k) == all.end()) all.push_back(k);
  return all;
}

// The road's points: one beyond the edge, the entry, rounded corners, the base.
Path ToPath(const Frame& frame, const CellRoad& road) {
  Path p;
  p.kind = KIND::infantry;
  const auto& k = road.cells;
  const Point inward = frame.Dir(road.inward);
  p.outward = inward * -1;
  p.points.push_back(frame.World(k[0]) + p.outward * (MapLayout::kCell));
  // The wave button's point, on the straight entry run, in from the edge.
  p.points.push_back(frame.World(k[1]) + inward * MapLayout::kButtonInset);
  for (size_t i = 2; i + 1 < k.size(); ++i) {
    const Cell a = k[i] - k[i - 1], b = k[i + 1] - k[i];
    if (a == b) continue;
    const Point c = frame.World(k[i]), d1 = frame.Dir(a), d2 = frame.Dir(b);
    const Point o = c - d1 * kCornerRadius + d2 * kCornerRadius;
    p.points.push_back(c - d1 * kCornerRadius);
    p.points.push_back(o + (d1 - d2) * (kCornerRadius * 0.70710678f));
    p.points.push_back(c + d2 * kCornerRadius);
  }
  p.points.push_back(frame.World(k.back()));
  // Two turns in a row meet at one point: an enemy reaching a point takes the next as its
  // target, so no two in a row may be the same.
  p.points.erase(std::unique(p.points.begin(), p.points.end(),
                             [](Point a, Point b) { return Point::Distance(a, b) < 0.05f; }),
                 p.points.end());
  return p;
}

struct Meet {
  size_t at;
  Cell normal;
};

// Every place in cells [lo, hi) where a road can leave or join `cells` from the side.
std::vector<Meet> Meetings(const Walker& walker, const Frame& frame, const std::vector<Cell>& cells,
                           size_t lo, size_t hi) {
  std::vector<Meet> found;
  for (size_t j = lo; j < hi && j < cells.size(); ++j)
    for (Cell n : kDirs) {
      if (j + 1 < cells.size()) {
        const Cell dir = cells[j + 1] - cells[j];
        if (n == dir || n == dir * -1) continue;
      }
      if (MeetingCellsAllowed(frame, cells[j], n) && Meeting(walker, cells, j, n))
        found.push_back({j, n});
    }
  return found;
}

// Road n of the map over the roads before it: the first from an edge to the base, then
// the ones that join it from other edges, then the forks.
bool GroundRoad(const MapLayout::Plan& plan, const Frame& frame, Cell base, int n,
                std::vector<CellRoad>& roads) {
  const int joins = plan.groundRoads - 1;
  {
    const std::vector<Cell> others = AllCells(roads);
    Walker walker(frame, others);
    CellRoad road;
    std::vector<Cell> path;
    Cell goal;
    std::vector<Cell> tail;  // after the goal: the cells into the road it joins
    if (n == 0) {
      if (!Entry(walker, frame, 0, path, road.inward)) return false;
      goal = base;
    } else {
      const CellRoad& into = roads[size_t(Rand(0, int(roads.size())))];
      const auto& cells = into.cells;
      size_t lo = cells.size() * 7 / 20;
      if (n > joins) {
        // A fork leaves the road early and comes back to it further on.
        const auto starts = Meetings(walker, frame, cells, kEntryRun, cells.size() * 2 / 5);
        if (starts.empty()) return false;
        const Meet m = starts[size_t(Rand(0, int(starts.size())))];
        path.assign(cells.begin(), cells.begin() + long(m.at) + 1);
        for (int i = 1; i <= 3; ++i) path.push_back(cells[m.at] + m.normal * i);
        road.inward = into.inward;
        lo = m.at + 8;
      } else if (!Entry(walker, frame, -1, path, road.inward)) {
        return false;
      }
      // Where it meets a road again: along one, or at the base from another side.
      const auto ends = Meetings(walker, frame, cells, lo, cells.size());
      if (ends.empty()) return false;
      const Meet m = ends[size_t(Rand(0, int(ends.size())))];
      goal = cells[m.at] + m.normal * 3;
      tail = {cells[m.at] + m.normal * 2, cells[m.at] + m.normal};
      tail.insert(tail.end(), cells.begin() + long(m.at), cells.end());
    }
    const int reach = Manhattan(path.back(), goal);
    // The first road winds less when others must find room beside it.
    const float winding = n > 0 ? 1.2f : plan.groundRoads + plan.forks > 2 ? 1.2f : 1.4f;
    const int minLen = int(path.size()) + int(float(reach) * winding);
    const int maxLen = int(path.size()) + int(float(reach) * 2.0f) + 6;
    if (!walker.Walk(path, goal, minLen, maxLen)) return false;
    path.insert(path.end(), tail.begin(), tail.end());
    road.cells = std::move(path);
    roads.push_back(std::move(road));
  }
  return true;
}

bool GroundRoads(const MapLayout::Plan& plan, const Frame& frame, Cell base,
                 std::vector<CellRoad>& roads) {
  roads.clear();
  const int total = plan.groundRoads + plan.forks;
  for (int n = 0; n < total; ++n) {
    int tries = 0;
    while (!GroundRoad(plan, frame, base, n, roads))
      if (++tries == 25) return false;
  }
  return true;
}

bool ButtonClear(Point p, const std::vector<Path>& roads) {
  if (!MapLayout::OnEveryScreen(p, 0.8f)) return false;
  return std::none_of(roads.begin(), roads.end(), [&](const Path& r) {
    return r.points.size() > 1 && Point::Distance(r.points[1], p) < 1.2f &&
           Point::Distance(r.points[1], p) > 0.01f;
  });
}

bool AirRoad(const Frame& frame, Point base, std::vector<Path>& roads) {
  Path air;
  air.kind = KIND::air_force;
  const float hw = MapLayout::kWidth / 2, hh = MapLayout::kHeight / 2;
  // Canonical: from the right, the top or the bottom; mirrored like the grid.
  const int side = Rand(0, 3);
  Point start, inward;
  if (side == 0) {
    start = {hw + 0.6f, Rand(-3.8f, 3.8f)};
    inward = {-1, 0};
  } else {
    const float y = side == 1 ? hh + 0.6f : -hh - 0.6f;
    start = {Rand(-3.0f, 8.0f), y};
    inward = {0, side == 1 ? -1.f : 1.f};
  }
  if (frame.mirrorX) {
    start.x = -start.x;
    inward.x = -inward.x;
  }
  if (frame.mirrorY) {
    start.y = -start.y;
    inward.y = -inward.y;
  }
  air.outward = inward * -1;
  const Point button = start + inward * 3.0f;
  if (!ButtonClear(button, roads)) return false;
  air.points = {start, button};
  // A bend that carries the lane across the map, or none.
  if (Rand(0, 3) > 0) {
    const Point bend{Rand(-6.f, 6.f), Rand(-3.6f, 3.2f)};
    if (Point::Distance(bend, button) < 3.f || Point::Distance(bend, base) < 3.f) return false;
    air.points.push_back(bend);
  }
  air.points.push_back(base);
  // A lane that crosses the map, so aircraft stay in reach for a while.
  float length = 0;
  for (size_t i = 2; i < air.points.size(); ++i)
    length += Point::Distance(air.points[i - 1], air.points[i]);
  if (length < 13.f) return false;
  roads.push_back(std::move(air));
  return true;
}

// Road length within `range` of p, ground and air.
void Coverage(const std::vector<Path>& roads, Point p, float& ground, float& air) {
  ground = air = 0;
  for (const Path& r : roads) {
    const float range = r.kind == KIND::air_force ? 3.6f : 2.9f;
    float& total = r.kind == KIND::air_force ? air : ground;
    for (size_t i = 1; i < r.points.size(); ++i) {
      const Point a = r.points[i - 1], b = r.points[i];
      const float len = Point::Distance(a, b);
      const int n = std::max(1, int(len / 0.2f));
      for (int k = 0; k < n; ++k) {
        const Point q = a + (b - a) * ((float(k) + 0.5f) / float(n));
        if (Point::Distance(p, q) <= range) total += len / float(n);
      }
    }
  }
}

bool PlaceSites(MapLayout& map, int wanted) {
  struct Candidate {
    Point at;
    float score;
  };
  std::vector<Candidate> candidates;
  // The committed maps come from this exact float grid, so its counters stay floats.
  // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
  for (float x = -8.7f; x <= 8.71f; x += 0.3f)
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
    for (float y = -4.7f; y <= 4.31f; y += 0.3f) {
      const Point p{std::round(x * 10) / 10, std::round(y * 10) / 10};
      if (!MapLayout::OnEveryScreen(p, 0.75f)) continue;
      const float g = map.GroundDistance(p);
      if (g < 1.3f || g > 2.3f || Point::Distance(p, map.base) < 2.2f) continue;
      bool clear = true;
      for (const Path& r : map.roads)
        if (Point::Distance(r.points[1], p) < 1.3f) clear = false;
      if (!clear) continue;
      float ground = 0, air = 0;
      Coverage(map.roads, p, ground, air);
      candidates.push_back({p, (ground + 0.5f * air) * Rand(0.8f, 1.2f)});
    }
  while (int(map.sites.size()) < wanted) {
    auto best =
        std::max_element(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    if (best == candidates.end() || best->score <= 0) return false;
    const Point chosen = best->at;
    map.sites.push_back(chosen);
    // Neighbours lose what the chosen site already covers, so sites spread over the roads.
    for (Candidate& c : candidates) {
      const float d = Point::Distance(c.at, chosen);
      if (d < 1.9f)
        c.score = 0;
      else if (d < 4.f)
        c.score *= 0.55f + 0.1f * d;
    }
  }
  return true;
}

}  // namespace

float MapLayout::DistanceToPath(const Path& path, Point p) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < path.points.size(); ++i) {
    const Point a = path.points[i], ab = path.points[i + 1] - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
    best = std::min(best, Point::Distance(p, a + ab * t));
  }
  return best;
}

float MapLayout::GroundDistance(Point p) const {
  float best = 1e9f;
  for (const Path& r : roads)
    if (r.kind == KIND::infantry) best = std::min(best, DistanceToPath(r, p));
  return best;
}

bool MapLayout::OnEveryScreen(Point p, float margin) {
  const bool underHud = (p.x < -1.7f + margin && p.y > 3.5f - margin) ||
                        (p.x > 5.9f - margin && p.y > 4.2f - margin) ||
                        (p.x > 6.3f - margin && p.y < -4.0f + margin);
  return !underHud && std::abs(p.x) <= kNarrowHalfWidth - margin &&
         std::abs(p.y) <= kHeight / 2 - margin;
}

bool MapLayout::UnderHud(Point p, float margin) {
  return (p.x < -2.2f + margin && p.y > 3.5f - margin) ||
         (p.x > 7.1f - margin && p.y > 4.2f - margin) ||
         (p.x > 7.7f - margin && p.y < -4.0f + margin);
}

MapLayout MapLayout::Search(const Plan& plan) {
  const Frame frame{plan.mirrorX, plan.mirrorY};
  MapLayout map;
  for (;;) {
    ++map.searches;
    map.roads.clear();
    map.sites.clear();
    const Cell base{1, Rand(2, kRows - 2)};
    std::vector<CellRoad> cells;
    if (!GroundRoads(plan, frame, base, cells)) continue;
    map.base = frame.World(base);
    map.groundEntries = plan.groundRoads;
    for (const CellRoad& r : cells) map.roads.push_back(ToPath(frame, r));
    bool air = true;
    for (int i = 0; i < plan.airRoads && air; ++i) {
      int tries = 0;
      while (!AirRoad(frame, map.base, map.roads) && ++tries < 40) {
      }
      air = tries < 40;
    }
    if (!air) continue;
    if (PlaceSites(map, plan.sites)) return map;
  }
}

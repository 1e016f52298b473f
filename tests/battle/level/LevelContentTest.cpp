/*
 * Checks level content at three depths: small levels built in memory must give clear load errors,
 * the shipped campaign must obey the layout and camera rules, and the files on disk must equal
 * what the generator produces. The campaign tests load Level_1, Level_2 and so on until a number
 * is missing, then require a minimum count so that an empty folder cannot pass. ShapeOf() reduces
 * a loaded template to road points and tower sites, and the geometric checks work on that without
 * starting a battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/flow/GameplayScene.h"
#include "battle/level/Road.h"
#include "battle/level/TheLevel.h"
#include "data/CatalogTypes.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "tests/battle/support/BattlePartsFixture.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

using json = nlohmann::json;

class LevelContent : public battletest::BattlePartsTest {
 protected:
  LevelContent() : BattlePartsTest(1) {}

  static json Mode(const char* star) {
    return {{"eStar", star}, {"iPlayerHeart", 15}, {"iPlayerCoin", 200}};
  }
  // Points lie one unit apart on the x axis. With repeatLast the final position is entered twice,
  // so two points become (0,0), (1,0), (1,0).
  static json RoadNode(const char* kind, int points, bool repeatLast = false) {
    json children = json::array();
    for (int i = 0; i < points; ++i)
      children.push_back({{"name", "P" + std::to_string(i)}, {"position", {i, 0}}});
    if (repeatLast) children.push_back({{"name", "Again"}, {"position", {points - 1, 0}}});
    return {{"name", std::string("Road_") + kind},
            {"components", {{{"type", "Road"}, {"eRoad", kind}}}},
            {"children", children}};
  }
  // A small level: a map picture, the given roads and enemy kinds. The roads come as a vector:
  // a braced list of one json is an array of one for gcc but the element itself for clang.
  static json Level(const std::vector<json>& roads, json enemies, bool boss = false,
                    const char* bossKind = "") {
    json config = {{"LIST_MODE_CONFIG", {Mode("white"), Mode("blue"), Mode("yellow")}},
                   {"LIST_ENEMIES_CONFIG", enemies},
                   {"hasBoss", boss}};
    // The boss field is written just for levels that have one, so the other cases load without it.
    if (boss) config["thisBOSS"] = bossKind;
    json children = {{{"name", "Map"},
                      {"components",
                       {{{"type", "SpriteRenderer"},
                         {"sprite", "battle/maps/level_1.svg"},
                         {"size", {19.2, 10.8}}}}}}};
    for (const json& r : roads) children.push_back(r);
    return {{"template",
             {{"name", "Level_T"},
              {"components", {{{"type", "TheLevel"}, {"thisLevelConfig", config}}}},
              {"children", children}}}};
  }

  // Parsing collects its complaints in the error object, and they are returned as one text with a
  // line for each. An empty result means a clean load, and in that case a template must have come
  // back as well.
  static std::string Errors(const json& file) {
    eng::ContentErrors e("content/Levels/Level_T.json");
    auto t = eng::ObjectTemplate::Parse(file, "Levels/Level_T", e);
    std::string all;
    for (const auto& line : e.lines()) all += line + "\n";
    if (e.empty()) {
      EXPECT_TRUE(t);
    }
    return all;
  }
};

TEST_F(LevelContent, BadLevelDataIsAClearErrorAtLoad) {
  struct Case {
    const char* what;
    json file;
    const char* expected;  // empty: loads cleanly
  };
  // Each bad case is built around one fault in an otherwise small, plain level, so the expected
  // words point at the rule being tested. A new load rule should get its own entry here.
  const Case cases[] = {
      {"consistent",
       Level({RoadNode("infantry", 2), RoadNode("air_force", 3)}, {"sodier_1", "aricraft_1"}), ""},
      {"ground kind without a ground road", Level({RoadNode("air_force", 3)}, {"sodier_1"}),
       "sodier_1 needs"},
      {"air kind without an air road", Level({RoadNode("infantry", 3)}, {"aricraft_2"}),
       "aricraft_2 needs"},
      {"boss without its road",
       Level({RoadNode("infantry", 3)}, {"sodier_1"}, true, "boss_scifi_ship"),
       "boss_scifi_ship needs"},
      {"road of one point", Level({RoadNode("infantry", 1)}, {"sodier_1"}),
       "a road needs at least two points"},
      {"road point repeated", Level({RoadNode("infantry", 2, true)}, {"sodier_1"}),
       "a road point at the same place as the one before it"},
      {"empty enemy list", Level({RoadNode("infantry", 2)}, json::array()),
       "a level needs at least one enemy kind"},
      {"boss that is not a boss", Level({RoadNode("infantry", 2)}, {"sodier_1"}, true, "tank_1"),
       "tank_1 is not a boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string errors = Errors(c.file);
    if (*c.expected == 0) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
      // The message must also carry the file name and a path starting at the template, so that
      // whoever edits a level can find the field.
      EXPECT_NE(errors.find("content/Levels/Level_T.json: template."), std::string::npos)
          << "an error names the file and the field path: " << errors;
    }
  }
}

TEST_F(LevelContent, ARoadOfAMissingKindIsNoneInsteadOfAnEndlessDraw) {
  eng::GameObject* root = engine_->CreateObject("Level");
  auto* level = root->AddComponent<TheLevel>();
  auto* ground = engine_->CreateObject("Ground", root)->AddComponent<Road>();
  ground->eRoad = Road::KIND_OF_ENEMY::infantry;
  level->thisRoadManager.Add(ground);
  level->thisRoadManager.Add(ground);  // listed once
  EXPECT_EQ(level->thisRoadManager.LIST_ROAD.size(), 1u);
  EXPECT_EQ(level->thisRoadManager.GetRoad(Road::KIND_OF_ENEMY::infantry), ground);
  // With no air road in the level, the lookup has to end with null, and code that asks for a road
  // must be ready for that.
  EXPECT_EQ(level->thisRoadManager.GetRoad(Road::KIND_OF_ENEMY::air_force), nullptr);
}

// A level's roads (world points in order; ground roads first in `ground`) and tower sites.
struct LevelShape {
  std::vector<std::vector<eng::Vec2>> roads;
  std::vector<eng::Vec2> sites;
  // Runs parallel to roads: ground[i] tells whether roads[i] is a road for a kind other than
  // air_force.
  std::vector<bool> ground;
};
// Children are told apart by the start of their names, so a renamed road or site would silently
// drop out of the checks. A road point's position is stored relative to its road, and adding the
// road's own position gives the world point; rotation, scale and the root's position are not taken
// into account.
LevelShape ShapeOf(const eng::ObjectTemplate& level) {
  LevelShape shape;
  for (const auto& child : level.root().children) {
    eng::Vec2 at{child.position.x, child.position.y};
    if (child.name.rfind("Road", 0) == 0) {
      shape.roads.emplace_back();
      for (const auto& p : child.children)
        shape.roads.back().push_back(at + eng::Vec2{p.position.x, p.position.y});
      // The Road has to be the first component of its object. With another component there the
      // cast gives null and the road is listed as not being a ground road.
      const auto* road = dynamic_cast<const Road*>(child.components.front().proto.get());
      shape.ground.push_back(road && road->eRoad != Road::KIND_OF_ENEMY::air_force);
    } else if (child.name.rfind("TowerPos", 0) == 0) {
      shape.sites.push_back(at);
    }
  }
  return shape;
}

// Squared distance from p to the segment ab.
float SegmentDistance(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  eng::Vec2 ab = b - a;
  float len = ab.sqrMagnitude();
  // Projects p onto the line and clamps the result to the segment's ends. For a = (0,0), b = (2,0)
  // and p = (5,4), t is 10 / 4 = 2.5, clamped to 1, so the nearest point is b. A segment of no
  // length gives t = 0 and is measured from a.
  float t = len > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len, 0.f, 1.f) : 0;
  eng::Vec2 q = a + ab * t;
  // The root is taken here, so the result is in world units and can be compared directly with a
  // tower's range: (3,4) from the example gives 5.
  return std::sqrt((p - q).sqrMagnitude());
}

TEST_F(LevelContent, TheCampaignHasReachableSitesBossesAtChapterEndsAndALastLevel) {
  // The shortest level-1 range of any tower kind: every site must cover some road with it.
  float reach = 1e9f;
  for (const auto& t : TheUnitManager::GetInstance()->thisTowerManager.LIST_TOWER)
    if (t.DATA()) reach = std::min(reach, t.DATA()->GetRange(0));
  // If no tower had data, reach would still be 1e9 and every site would pass the distance check
  // below.
  ASSERT_LT(reach, 1e9f);

  std::set<std::string> maps;
  int specials = 0;
  int n = 1;
  // Stops at the first number without a file, so a gap in the numbering ends the campaign early. n
  // is then one past the last level.
  for (;; ++n) {
    auto t = eng::Resources::LoadTemplate("Levels/Level_" + std::to_string(n));
    if (!t) break;
    SCOPED_TRACE("Level_" + std::to_string(n));
    const auto& root = t->root();
    const LevelShape shape = ShapeOf(*t);
    const auto& roads = shape.roads;
    const auto& sites = shape.sites;
    EXPECT_GE(sites.size(), 8u);
    EXPECT_LE(sites.size(), 16u);
    for (eng::Vec2 s : sites) {
      // The nearest segment of any road counts, air roads included.
      float nearest = 1e9f;
      for (const auto& r : roads)
        for (size_t i = 0; i + 1 < r.size(); ++i)
          nearest = std::min(nearest, SegmentDistance(s, r[i], r[i + 1]));
      EXPECT_LE(nearest, reach) << "site at " << s.x << "," << s.y;
    }
    // Enemies come from beyond the 16:9 battlefield.
    for (const auto& r : roads)
      EXPECT_TRUE(std::abs(r.front().x) > 9.6f || std::abs(r.front().y) > 5.4f);
    // Every site (1.3 wide) and wave button (1 wide, on a road's second point) keeps
    // inside the 16.2 of the battlefield's width a 3:2 screen shows at its height.
    for (eng::Vec2 s : sites) EXPECT_LE(std::abs(s.x), 8.1f - 0.65f) << "site at " << s.x;
    // A 3:2 screen shows 10.8 * 1.5 = 16.2 units, 8.1 to either side. Half a button's width leaves
    // 7.6 for its centre, and half a site's width leaves 7.45 in the check above.
    for (const auto& r : roads) {
      // Guards the access to r[1] below.
      ASSERT_GT(r.size(), 1u);
      EXPECT_LE(std::abs(r[1].x), 8.1f - 0.5f) << "button at " << r[1].x;
    }
    // The picture fills a 21:9 screen as wide as the battlefield is high, and a 4:3 one
    // as high as it is wide.
    const auto* picture = dynamic_cast<const eng::SpriteRenderer*>(
        root.children.front().components.front().proto.get());
    // The map must be the level's first child with the sprite renderer as its first component;
    // adding a child before it would fail here.
    ASSERT_TRUE(picture);
    // The bounds work out to 10.8 * 21 / 9 = 25.2 wide and 19.2 * 3 / 4 = 14.4 high, with a small
    // allowance for float rounding.
    EXPECT_GE(picture->size.x, 10.8f * 21 / 9 - 1e-3f);
    EXPECT_GE(picture->size.y, 19.2f * 3 / 4 - 1e-3f);
    // A set, so levels that share a picture count once towards the minimum of twelve.
    maps.insert(picture->sprite.path);

    const auto* level = dynamic_cast<const TheLevel*>(root.components.front().proto.get());
    ASSERT_TRUE(level);
    // Levels 5, 10, 15 and so on carry a boss, and so does the last level whatever its number. The
    // equality works both ways: a boss on another level fails too.
    EXPECT_EQ(level->thisLevelConfig.hasBoss, n % 5 == 0 || level->thisLevelConfig.isLastLevel);
    // File names count from 1 and the stored index from 0, so Level_1 holds index 0.
    EXPECT_EQ(level->thisLevelConfig.iIndexOfLevel, n - 1);
    if (level->thisLevelConfig.iContainSpecialEnemy) {
      ++specials;
      // A sub-wave's quota is clamped to half its enemies, and only a quota of two brings a
      // special one.
      EXPECT_GE(level->thisLevelConfig.iNumberEnemyOfSubWave, 4);
    }
  }
  EXPECT_GE(specials, 8) << "levels with special variants";
  const int count = n - 1;
  EXPECT_GE(count, 41);
  EXPECT_GE(maps.size(), 12u);
  auto last = eng::Resources::LoadTemplate("Levels/Level_" + std::to_string(count));
  ASSERT_TRUE(last);
  EXPECT_TRUE(dynamic_cast<const TheLevel*>(last->root().components.front().proto.get())
                  ->thisLevelConfig.isLastLevel);

  // Every tower kind can be built within the first third of the campaign.
  for (const auto& t : TheUnitManager::GetInstance()->thisTowerManager.LIST_TOWER)
    if (t.DATA()) {
      // The division drops the remainder: with 41 levels the latest permitted unlock value is 13.
      EXPECT_LE(t.DATA()->iLevelUnlock, count / 3) << eng::EnumName(t.eTower);
    }
}

// The base (its ring as the map draws it) and the last stretch of every road into it show
// whole through the battle's camera on every screen from 4:3 to 20:9.
TEST_F(LevelContent, TheBaseAndTheRoadsIntoItShowOnEveryScreen) {
  // Sizes in world units. The road is followed back from the base for kRoadEnd units, and the half
  // width is the room it needs on both sides of its centre line.
  constexpr float kBaseRadius = 0.95f, kRoadHalfWidth = 0.58f, kRoadEnd = 3.f;
  struct Screen {
    const char* name;
    int width, height;
  };
  const Screen screens[] = {{"4:3", 1600, 1200}, {"3:2", 1440, 960},  {"16:10", 1680, 1050},
                            {"16:9", 1280, 720}, {"2:1", 2160, 1080}, {"20:9", 2400, 1080}};
  struct View {
    const char* name;
    eng::Vec2 half;
  };
  std::vector<View> views;
  for (const Screen& s : screens) {
    // The screen size is set before the camera is built, so that the view is worked out for that
    // shape. Just the half extents are kept, and the level loop below needs no camera.
    eng::Screen::SetSize(s.width, s.height);
    engine_->BeginBatch();
    const eng::Camera* camera = GameplayScene::BuildCamera(*engine_);
    engine_->EndBatch();
    views.push_back(
        {s.name, {camera->orthographicSize * camera->aspect(), camera->orthographicSize}});
    EXPECT_GE(camera->orthographicSize, GameplayScene::kBattlefieldHeight / 2) << s.name;
  }
  // The screen size is shared state, so it is set back to a plain 16:9 before the levels are
  // examined.
  eng::Screen::SetSize(1920, 1080);

  int levels = 0;
  for (;; ++levels) {
    const std::string name = "Levels/Level_" + std::to_string(levels + 1);
    auto t = eng::Resources::LoadTemplate(name);
    if (!t) break;
    SCOPED_TRACE(name);
    const LevelShape shape = ShapeOf(*t);
    ASSERT_FALSE(shape.roads.empty());
    // The base is taken from the end of the first road, which therefore has to be a ground road.
    ASSERT_TRUE(shape.ground.front());
    const eng::Vec2 base = shape.roads.front().back();
    // Points that must show, each with the room around it that is drawn.
    std::vector<std::pair<eng::Vec2, float>> shown{{base, kBaseRadius}};
    for (size_t r = 0; r < shape.roads.size(); ++r) {
      const auto& road = shape.roads[r];
      // Air roads are left out, and so are ground roads that end more than 0.1 away from the base.
      if (!shape.ground[r] || (road.back() - base).magnitude() > 0.1f) continue;
      float left = kRoadEnd;
      // Walks backwards from the base until three units of road are used up. If the last segment
      // is 2 long, left drops to 1 and the next segment is sampled for its first unit alone.
      for (size_t i = road.size() - 1; i > 0 && left > 0; --i) {
        const eng::Vec2 a = road[i], b = road[i - 1];
        const float len = (b - a).magnitude();
        // Samples every 0.1 units. The division needs a segment of some length, which holds
        // because loading reports a road point placed on the one before it.
        for (float d = 0; d <= std::min(len, left); d += 0.1f)
          shown.emplace_back(a + (b - a) * (d / len), kRoadHalfWidth);
        left -= len;
      }
    }
    // Comparing absolute coordinates with half extents treats the view as centred on the world's
    // origin, so a camera moved off it would need its position subtracted here.
    for (const View& v : views)
      for (const auto& [p, room] : shown) {
        EXPECT_LE(std::abs(p.x) + room, v.half.x) << v.name << " at " << p.x << "," << p.y;
        EXPECT_LE(std::abs(p.y) + room, v.half.y) << v.name << " at " << p.x << "," << p.y;
      }
  }
  EXPECT_GE(levels, 41);
}

TEST_F(LevelContent, TheCommittedLevelsAndMapsAreTheGeneratorsOutput) {
  // The seed must be the one named in the hint, or the comparison below would be with a different
  // campaign.
  const auto campaign = LevelGenerator::Generate(1);
  const std::string hint = "regenerate with: redoubt-levelgen --seed 1 --out content";
  for (const auto& l : campaign.levels) {
    SCOPED_TRACE("Level_" + std::to_string(l.number));
    std::ifstream in(eng::ContentPath() + "/Levels/Level_" + std::to_string(l.number) + ".json");
    ASSERT_TRUE(in) << hint;
    // Parsed values are compared, so indentation does not matter. The generator's data goes
    // through text as well, which gives its numbers the same form as those read from disk.
    EXPECT_EQ(json::parse(in), json::parse(l.json.dump())) << hint;
  }
  // Catches a leftover file from a longer campaign, which the loop above would not look at.
  EXPECT_FALSE(
      eng::Resources::LoadTemplate("Levels/Level_" + std::to_string(campaign.levels.size() + 1)))
      << "no level past the campaign's last";
  for (const auto& m : campaign.maps) {
    SCOPED_TRACE("map_" + std::to_string(m.number));
    std::ifstream in(eng::ContentPath() + "/art/battle/maps/map_" + std::to_string(m.number) +
                     ".svg");
    ASSERT_TRUE(in) << hint;
    const std::string committed{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    // Maps are compared as exact text, line ends included. Using a plain truth check keeps two
    // whole pictures out of the failure message.
    EXPECT_TRUE(committed == m.svg) << hint;
  }
}

}  // namespace

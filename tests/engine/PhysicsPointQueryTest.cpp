/*
 * Asks the 2D physics which collider lies under a point, where a smaller z is nearer the viewer
 * and the later object in the tree wins at equal depth. The parameterised test builds a scene from
 * a case's shapes through Add and compares the name of the object hit. The plain tests use the
 * same fixture and helper for switched-off colliders and for the order of the full list. Objects
 * are created in the order listed, and that order is what the equal-depth case relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using eng::Engine;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// The cases fill this by position and stop at the last value they need, so a new member belongs at
// the end, with a default.
struct Shape {
  std::string name;
  bool circle;
  Vec3 position;
  float extent = 2;  // box side or circle radius
  Vec3 scale{1, 1, 1};
  float angle = 0;
  Vec2 offset{};
};

struct Case {
  const char* what;
  std::vector<Shape> shapes;  // in tree order
  Vec2 point;
  const char* want;  // "" when nothing is hit
};

class PhysicsPointQuery : public ::testing::TestWithParam<Case> {
 protected:
  Engine engine;
  GameObject* Add(const Shape& s) {
    GameObject* g = engine.CreateObject(s.name);
    g->transform.localPosition(s.position);
    g->transform.localScale(s.scale);
    g->transform.localEulerAngles({0, 0, s.angle});
    if (s.circle) {
      auto* c = g->AddComponent<eng::CircleCollider2D>();
      c->radius = s.extent;
      c->offset = s.offset;
    } else {
      auto* b = g->AddComponent<eng::BoxCollider2D>();
      // A box of extent 4 reaches 2 to each side of its centre, while a circle of extent 4 reaches
      // 4.
      b->size = {s.extent, s.extent};
      b->offset = s.offset;
    }
    return g;
  }
};

TEST_P(PhysicsPointQuery, ReportsTheColliderNearestTheViewer) {
  const Case& c = GetParam();
  for (const Shape& s : c.shapes) Add(s);
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint(c.point);
  // A null hit turns into an empty name, so a miss is compared like any other result.
  EXPECT_EQ(hit ? hit->gameObject().name : "", c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsPointQuery,
    ::testing::Values(
        Case{"blocker in front of the map",
             {{"map", false, {0, 0, 0}, 100}, {"blocker", false, {0, 0, -50}, 4}},
             {1, 1},
             "blocker"},
        Case{"front one first in the tree",
             {{"blocker", false, {0, 0, -50}, 4}, {"map", false, {0, 0, 0}, 100}},
             {1, 1},
             "blocker"},
        Case{"equal depth: later in tree wins",
             {{"a", false, {0, 0, 0}, 4}, {"b", true, {0, 0, 0}, 2}},
             {0.5f, 0.5f},
             "b"},
        Case{"point outside the front one",
             {{"map", false, {0, 0, 0}, 100}, {"blocker", false, {0, 0, -50}, 4}},
             {3, 0},
             "map"},
        Case{"box edge counts", {{"a", false, {1, 1, 0}, 2}}, {2, 2}, "a"},
        Case{"circle misses the box corner", {{"a", true, {0, 0, 0}, 1}}, {0.8f, 0.8f}, ""},
        Case{"scale grows the box", {{"a", false, {0, 0, 0}, 1, {4, 4, 1}}}, {1.9f, 0}, "a"},
        Case{"scale grows the circle by its larger axis",
             {{"a", true, {0, 0, 0}, 1, {1, 3, 1}}},
             {2.9f, 0},
             "a"},
        Case{"rotated box", {{"a", false, {0, 0, 0}, 2, {1, 1, 1}, 45}}, {1.3f, 0}, "a"},
        Case{"offset moves the shape",
             {{"a", false, {0, 0, 0}, 2, {1, 1, 1}, 0, {10, 0}}},
             {10.5f, 0},
             "a"},
        Case{"nothing there", {{"a", false, {0, 0, 0}, 2}}, {5, 5}, ""}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores, and must stay unique after this
      // replacement. The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(PhysicsPointQuery, IgnoresDisabledAndInactiveColliders) {
  Add({"map", false, {0, 0, 0}, 100});
  GameObject* off = Add({"disabledCollider", false, {0, 0, -10}, 4});
  off->GetComponent<eng::Collider2D>()->enabled(false);
  Add({"inactiveObject", false, {0, 0, -20}, 4})->SetActive(false);
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = Add({"underInactiveParent", true, {0, 0, -30}, 4});
  // The child's own active flag is left alone; it must drop out because its parent is inactive.
  child->SetParent(parent);
  parent->SetActive(false);

  ASSERT_NE(eng::Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0, 0})->gameObject().name, "map");
  EXPECT_EQ(eng::Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

// The creation order is neither the expected order nor its reverse, so only sorting by depth gives
// the right list.
TEST_F(PhysicsPointQuery, OverlapPointAllListsNearestFirst) {
  Add({"back", false, {0, 0, 5}, 10});
  Add({"front", true, {0, 0, -5}, 10});
  Add({"middle", false, {0, 0, 0}, 10});
  std::vector<std::string> names;
  for (auto* c : eng::Physics2D::OverlapPointAll({0, 0})) names.push_back(c->gameObject().name);
  EXPECT_EQ(names, (std::vector<std::string>{"front", "middle", "back"}));
}

}  // namespace

/*
 * Answers point queries by testing each collider in the engine's tree and sorting the hits. Both
 * queries share Hits, so OverlapPoint returns the first entry of OverlapPointAll.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

struct Hit {
  Collider2D* collider;
  float z;
  // Position in the tree list, kept to break ties.
  size_t treeIndex;
};

std::vector<Hit> Hits(Vec2 world) {
  const std::vector<Collider2D*>& all = Engine::Get().ComponentsInTree<Collider2D>();
  std::vector<Hit> hits;
  for (size_t i = 0; i < all.size(); ++i) {
    Collider2D* c = all[i];
    if (c->isActiveAndEnabled() && !c->isDestroyed() && c->OverlapPoint(world))
      hits.push_back({c, c->transform().position().z, i});
  }
  // Hits at (z 0, index 3), (z 0, index 7) and (z -1, index 1) come out as 1, 7, 3.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.treeIndex > b.treeIndex;
  });
  return hits;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  auto hits = Hits(world);
  return hits.empty() ? nullptr : hits.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Collider2D*> out;
  for (const Hit& h : Hits(world)) out.push_back(h.collider);
  return out;
}

}  // namespace eng

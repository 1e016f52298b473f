#include <gtest/gtest.h>

#include "battle/BattleTypes.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TimeLife.h"
#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"

namespace {

using ID = ThePoolManager::ID_OBJECT;

// The battle's authored pool manager: every pooled effect must come back to its pool on its
// own, or a long battle grows the pools without end; and it must replay its look each time.
TEST(ShippedPools, EveryPooledEffectReturnsOnItsOwnAndReplaysWhenReused) {
  eng::EngineComponents::Register();
  BattleTypes::Register();
  eng::Resources::Clear();
  eng::Engine engine;
  eng::GameObject* obj = eng::Resources::Instantiate("Battle/ThePoolManager");
  ASSERT_TRUE(obj);
  auto* pools = obj->GetComponent<ThePoolManager>();
  ASSERT_TRUE(pools);

  const ID used[] = {ID::eff_explosion,    ID::eff_shadow,       ID::tower_smock, ID::vihice_broken,
                     ID::moving_icon_road, ID::tower_range_icon, ID::eff_freeze,  ID::tool_wrench};
  for (ID id : used) {
    SCOPED_TRACE(eng::EnumName(id));
    ThePoolManager::ObjectPool* pool = pools->Get(id);
    ASSERT_TRUE(pool);
    ASSERT_FALSE(pool->LIST_OBJ.empty());
    const int count = pool->iTotalValue;

    eng::GameObject* fx = pool->Get(2);
    ASSERT_TRUE(fx);
    auto* life = fx->GetComponent<TimeLife>();
    ASSERT_TRUE(life);
    EXPECT_EQ(life->eActive, TimeLife::ACTIVE::ACTIVE);
    fx->SetActive(true);
    const int frames = int(life->fTimelife * 60) + 2;
    for (int i = 0; i < frames; ++i) engine.Step();
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->transform.localScale(), (eng::Vec3{2, 2, 2}));  // animation stays below the root

    // Reused: every animation starts over.
    EXPECT_EQ(pool->Get(1), fx);
    fx->SetActive(true);
    std::vector<eng::Animator*> animators;
    fx->GetComponentsInChildren(animators);
    for (eng::Animator* a : animators) EXPECT_TRUE(a->IsPlaying()) << a->gameObject().name;
    fx->SetActive(false);
    EXPECT_EQ(pool->iTotalValue, count);
  }
}

}  // namespace

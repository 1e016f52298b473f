/*
 * Checks the pool manager against a throwaway content folder, so the counts and lifetimes are the
 * ones written here and not those of shipped data. SetUp points the content path at that folder
 * and writes two templates; each test then loads a manager from them, takes clones with Get and
 * activates them itself. A clone's active flag is the state everything turns on: inactive means
 * free, active means in use. Where lifetimes matter, the engine is stepped until the clones switch
 * themselves off.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TimeLife.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"

namespace {

using ID = ThePoolManager::ID_OBJECT;

// A content folder with one effect that lives 0.1 s and a pool manager holding two of it.
class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineComponents::Register();
    BattleTypes::Register();
    // The process id keeps test processes that run side by side from writing into, or deleting,
    // each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("redoubt_pools_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Fx");
    // Read before the path is replaced, because TearDown puts it back for later tests in the same
    // process.
    saved_ = eng::ContentPath();
    eng::SetContentPath(dir_.string());
    eng::Resources::Clear();
    Write("Fx/Blast", R"({"template": {"components": [
        {"type": "TimeLife", "eActive": "ACTIVE", "fTimelife": 0.1}]}})");
    Write("Pools", R"({"template": {"components": [{"type": "ThePoolManager",
        "LIST_OBJECT_POOL": [
          {"eObject": "eff_explosion", "objPrefab": "Fx/Blast", "iTotalValue": 2},
          {"eObject": "tower_smock"}]}]}})");
  }
  void TearDown() override {
    eng::Resources::Clear();
    eng::SetContentPath(saved_);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / (name + ".json")) << text;
  }
  // Each call instantiates another manager object, which is how the last test gets its duplicate.
  // The result is null when the template cannot be instantiated.
  ThePoolManager* Load() {
    eng::GameObject* obj = eng::Resources::Instantiate("Pools");
    return obj ? obj->GetComponent<ThePoolManager>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  eng::Engine engine;
  std::filesystem::path dir_;
  std::string saved_;
};

TEST_F(Pools, CreationFillsEachPoolWithInactiveClonesUnderTheManager) {
  ThePoolManager* pools = Load();
  ASSERT_TRUE(pools);
  EXPECT_EQ(ThePoolManager::GetInstance(), pools);
  EXPECT_EQ(pools->thisTran, &pools->transform());

  ThePoolManager::ObjectPool* blast = pools->Get(ID::eff_explosion);
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->eID(), ID::eff_explosion);
  ASSERT_EQ(blast->LIST_OBJ.size(), 2u);
  for (auto& clone : blast->LIST_OBJ) {
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(clone->parent(), &pools->gameObject());
  }
  // No template: an empty pool that hands out nothing; no pool at all: null.
  ThePoolManager::ObjectPool* smoke = pools->Get(ID::tower_smock);
  ASSERT_TRUE(smoke);
  EXPECT_TRUE(smoke->LIST_OBJ.empty());
  // The entry names no iTotalValue, so 5 is the default; it stands even though no clone was made.
  EXPECT_EQ(smoke->iTotalValue, 5);
  EXPECT_EQ(smoke->Get(1), nullptr);
  EXPECT_EQ(pools->Get(ID::road_button), nullptr);
}

TEST_F(Pools, GetReusesFreeClonesAndGrowsByOneOnlyWhenAllAreInUse) {
  ThePoolManager::ObjectPool* pool = Load()->Get(ID::eff_explosion);
  ASSERT_TRUE(pool);

  // Taken but never activated: still free, handed out again, rescaled.
  eng::GameObject* first = pool->Get(3);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform.localScale(), (eng::Vec3{3, 3, 3}));
  EXPECT_EQ(pool->Get(0.5f), first);
  EXPECT_EQ(first->transform.localScale(), (eng::Vec3{0.5f, 0.5f, 0.5f}));

  std::set<eng::GameObject*> inUse;
  // The pool starts with two clones, so the totals after the four rounds are 2, 2, 3 and 4.
  // Activating the clone inside the loop is what marks it as used; without that, Get would hand
  // out the same one every round and the set would hold a single pointer.
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* obj = pool->Get(1);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), pool->LIST_OBJ.front()->parent());
    obj->SetActive(true);
    inUse.insert(obj);
    EXPECT_EQ(pool->iTotalValue, std::max(2, i + 1)) << "after " << i + 1 << " in use";
    EXPECT_EQ(pool->LIST_OBJ.size(), size_t(pool->iTotalValue));
  }
  EXPECT_EQ(inUse.size(), 4u);

  // One returns; the next Get takes it instead of growing.
  eng::GameObject* back = pool->LIST_OBJ[1].get();
  back->SetActive(false);
  EXPECT_EQ(pool->Get(1), back);
  EXPECT_EQ(pool->iTotalValue, 4);
}

TEST_F(Pools, ClonesReturnByDeactivatingThemselvesAndHideAllFreesTheRest) {
  ThePoolManager::ObjectPool* pool = Load()->Get(ID::eff_explosion);
  ASSERT_TRUE(pool);
  eng::GameObject* a = pool->Get(1);
  a->SetActive(true);
  eng::GameObject* b = pool->Get(1);
  ASSERT_NE(a, b);
  b->SetActive(true);

  Frames(7);  // their 0.1 s of life, and a frame for rounding
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Both clones are free again, so Get takes the first in the list and the total stays at 2.
  EXPECT_EQ(pool->Get(1), a);
  EXPECT_EQ(pool->iTotalValue, 2);

  a->SetActive(true);
  b->SetActive(true);
  pool->HideAll();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // HideAll only deactivates: the clones stay in the list for later use.
  EXPECT_EQ(pool->LIST_OBJ.size(), 2u);
}

TEST_F(Pools, ASecondManagerDestroysItselfAndMakesNoClones) {
  ThePoolManager* first = Load();
  ThePoolManager* second = Load();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(ThePoolManager::GetInstance(), first);
  // No frame is stepped after the second load, so its object can still be read here although it is
  // already marked destroyed.
  EXPECT_TRUE(second->gameObject().isDestroyed());
  EXPECT_EQ(second->gameObject().childCount(), 0u);
}

}  // namespace

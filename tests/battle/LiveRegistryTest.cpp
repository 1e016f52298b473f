/*
 * Checks the lists of enemies and towers in play, using small fakes in place of the real classes.
 * Adding or removing an enemy updates the main list, the infantry or aircraft list and the group
 * counts, and those counts start and stop the engine loops of a real audio manager. Range queries
 * walk the main list in the order enemies were added. The tower tests need no audio; they check
 * random picks, and the last test checks that a battle keeps a single manager.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/shared/EnemyRegistry.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/TowerRegistry.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using GROUP = TheEnumManager::ENEMY_GROUP;
using KIND = TheEnumManager::KIND_OF_ENEMY;
using SOUND_BG = TheAudioManager::SoundManager::SOUND_BG;

// What the registry reads of an enemy, and nothing else.
struct FakeEnemy {
  // By default a living infantry soldier at the origin; a test overrides just what its case
  // depends on.
  explicit FakeEnemy(GROUP g = GROUP::soldier, KIND k = KIND::infantry, eng::Vec2 p = {})
      : group(g), kind(k), pos(p) {}
  GROUP group;
  KIND kind;
  eng::Vec2 pos;
  float hp = 10;
  bool IS_ALIVE() const { return hp > 0; }
  GROUP eEnemyGroup() const { return group; }
  KIND eKindOfEnemy() const { return kind; }
  eng::Vec2 POS() const { return pos; }
};
using Registry = EnemyRegistry<FakeEnemy>;

// The registry with a real audio manager whose engine loops have a clip to play.
class LiveRegistry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { eng::AudioSystem::Open(); }
  static void TearDownTestSuite() { eng::AudioSystem::Close(); }

  void SetUp() override {
    ASSERT_TRUE(eng::AudioSystem::isOpen());
    dir_ =
        std::filesystem::temp_directory_path() / ("redoubt_registry_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string tone = (dir_ / "engine.wav").string();
    audiotest::WriteTone(tone, 10, 220);

    eng::GameObject* obj = engine_.CreateObject("TheAudioManager");
    // The object is inactive while the manager is added, so the clip lists can be replaced before
    // it wakes. Activating it and stepping one frame then completes its start-up.
    obj->SetActive(false);
    audio_ = obj->AddComponent<TheAudioManager>();
    // All the loops share one 10 s tone, as these tests ask only whether a loop is playing.
    for (auto& loop : audio_->SOUND.ARRAY_SOURCE_BG) loop.auClip = {tone};
    obj->SetActive(true);
    engine_.Step();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  bool Playing(SOUND_BG loop) { return audio_->SOUND.GetSoundBG(loop)->isPlaying(); }

  std::filesystem::path dir_;
  eng::Engine engine_;
  TheAudioManager* audio_ = nullptr;
};

TEST_F(LiveRegistry, AddListsLiveEnemiesOnceByGroupAndRemoveUnlistsThem) {
  Registry r;
  FakeEnemy soldier, car{GROUP::car}, tank{GROUP::tank}, plane{GROUP::plane, KIND::air_force};
  FakeEnemy dead{GROUP::car};
  dead.hp = 0;
  // The car is offered twice and the dead car once. Neither may change a list or a count, so six
  // calls leave four enemies and a car count of 1.
  for (FakeEnemy* e : {&soldier, &car, &tank, &plane, &car, &dead}) r.Add(e);

  EXPECT_EQ(r.LIST_ENEMY_ON_GAMEPLAY, (std::vector<FakeEnemy*>{&soldier, &car, &tank, &plane}));
  EXPECT_EQ(r.iTOTAL_ALIVE_ENEMY(), 4);
  // Cars and tanks count as infantry, so infantry-only towers can hit them.
  EXPECT_EQ(r.LIST_INFANTRY_ENEMY, (std::vector<FakeEnemy*>{&soldier, &car, &tank}));
  EXPECT_EQ(r.LIST_AIRFORCE_ENEMY, (std::vector<FakeEnemy*>{&plane}));
  EXPECT_EQ(r.iCountCarEnemy, 1);
  EXPECT_EQ(r.iCountTankEnemy, 1);
  EXPECT_EQ(r.iCountAirforceEnemy, 1);

  r.Remove(&car);
  r.Remove(&soldier);
  // Removal keeps the order of the remaining enemies, which the range queries depend on.
  EXPECT_EQ(r.LIST_ENEMY_ON_GAMEPLAY, (std::vector<FakeEnemy*>{&tank, &plane}));
  EXPECT_EQ(r.LIST_INFANTRY_ENEMY, (std::vector<FakeEnemy*>{&tank}));
  EXPECT_EQ(r.iCountCarEnemy, 0);
  EXPECT_EQ(r.iTOTAL_ALIVE_ENEMY(), 2);
}

TEST_F(LiveRegistry, ForgetTakesOutOnlyAListedEnemy) {
  Registry r;
  FakeEnemy car{GROUP::car}, left{GROUP::car};
  r.Add(&car);
  // This enemy is a car too, so if Forget lowered the count without checking the list, the count
  // would fall to 0 while a car is still listed.
  r.Forget(&left);  // a pooled enemy that already left the map
  EXPECT_EQ(r.iCountCarEnemy, 1);
  r.Forget(&car);
  EXPECT_EQ(r.iTOTAL_ALIVE_ENEMY(), 0);
  EXPECT_TRUE(r.LIST_INFANTRY_ENEMY.empty());
  EXPECT_EQ(r.iCountCarEnemy, 0);
}

TEST_F(LiveRegistry, EachEngineLoopPlaysWhileItsGroupHasAnEnemyListed) {
  struct Case {
    GROUP group;
    SOUND_BG loop;
  } cases[] = {{GROUP::tank, SOUND_BG::tank_energy_bg},
               {GROUP::car, SOUND_BG::car_enerby_bg},
               {GROUP::plane, SOUND_BG::plane_energy_bg}};
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::EnumName(c.group));
    Registry r;
    FakeEnemy first{c.group}, second{c.group}, soldier;
    // The audio manager outlives each pass, so this also confirms that the pass before left its
    // loop stopped.
    ASSERT_FALSE(Playing(c.loop));
    r.Add(&first);
    EXPECT_TRUE(Playing(c.loop));
    r.Add(&soldier);
    r.Add(&second);
    // Two vehicles of the group were listed and one remains, so the loop must go on. It stops only
    // when the count falls from 1 to 0; removing the soldier in between changes nothing.
    r.Remove(&first);
    EXPECT_TRUE(Playing(c.loop));
    r.Remove(&soldier);
    EXPECT_TRUE(Playing(c.loop));
    r.Remove(&second);
    EXPECT_FALSE(Playing(c.loop));
  }
  // Soldiers and the other groups leave every other loop alone.
  Registry r;
  FakeEnemy soldier, tank{GROUP::tank};
  r.Add(&soldier);
  r.Add(&tank);
  EXPECT_FALSE(Playing(SOUND_BG::car_enerby_bg));
  EXPECT_FALSE(Playing(SOUND_BG::plane_energy_bg));
  EXPECT_FALSE(Playing(SOUND_BG::tower_gunmachine_shot_bg));
}

TEST_F(LiveRegistry, QueriesReturnTheFirstLiveEnemyInRangeInListOrder) {
  Registry r;
  FakeEnemy far{GROUP::soldier, KIND::infantry, {10, 0}};
  FakeEnemy edge{GROUP::car, KIND::infantry, {3, 4}};  // exactly 5 away
  FakeEnemy plane{GROUP::plane, KIND::air_force, {0, 2}};
  for (FakeEnemy* e : {&far, &edge, &plane}) r.Add(e);

  // The far enemy is skipped at distance 10. The edge one, at sqrt(9 + 16) = 5, counts because the
  // range is inclusive, and it wins over the plane at distance 2 because it was added earlier: the
  // result is the first match, not the nearest.
  EXPECT_EQ(r.GetEnemy({0, 0}, 5), &edge);
  EXPECT_EQ(r.GetInfantryEnemy({0, 0}, 5), &edge);  // no kind filter either
  EXPECT_EQ(r.GetEnemy({0, 0}, 4.9f), &plane);
  EXPECT_EQ(r.GetAirCraftEnemy({0, 0}, 5), &plane);
  // The query also leaves the distance of the enemy it found in fDistance, so it is read before
  // the next query runs.
  EXPECT_FLOAT_EQ(r.fDistance, 2);
  EXPECT_EQ(r.GetAirCraftEnemy({0, 0}, 1.9f), nullptr);

  // The enemy is still listed, so the query itself has to skip the dead and go on to the plane.
  edge.hp = 0;  // dying but not yet removed
  EXPECT_EQ(r.GetEnemy({0, 0}, 5), &plane);
  EXPECT_EQ(r.GetEnemy({50, 50}, 1), nullptr);
}

// The smallest Combatant that can be listed: it stands at the origin, is always alive and ignores
// hits.
struct FakeTower : Combatant {
  eng::Vec2 POS() const override { return {}; }
  bool IS_ALIVE() const override { return true; }
  void Hit(int) override {}
};

TEST(TowerRegistry, ListsEachTowerOnceAndPicksAnyAtRandom) {
  TowerRegistry<FakeTower> r;
  EXPECT_EQ(r.GetRandomTower(), nullptr);
  EXPECT_EQ(r.GetRandomTarget(), nullptr);
  FakeTower towers[3];
  for (FakeTower* t : {&towers[0], &towers[1], &towers[0], &towers[2]}) r.Add(t);
  EXPECT_EQ(r.LIST, (std::vector<FakeTower*>{&towers[0], &towers[1], &towers[2]}));

  eng::Random::InitState(7);
  std::map<FakeTower*, int> picks;
  // An even choice gives each tower about 100 of the 300 picks. Requiring more than 50 leaves wide
  // room for chance, and the fixed seed makes the result repeatable.
  for (int i = 0; i < 300; ++i) ++picks[r.GetRandomTower()];
  EXPECT_EQ(picks.size(), 3u);
  for (auto& [tower, n] : picks) EXPECT_GT(n, 50);
  // Enemies draw the same towers by the same draw, as Combatants, before and after a removal.
  auto drawsAgree = [&r] {
    std::vector<Combatant*> towers, targets;
    eng::Random::InitState(9);
    for (int i = 0; i < 20; ++i) towers.push_back(r.GetRandomTower());
    eng::Random::InitState(9);
    for (int i = 0; i < 20; ++i) targets.push_back(r.GetRandomTarget());
    return towers == targets;
  };
  EXPECT_TRUE(drawsAgree());

  r.Remove(&towers[1]);
  // Removing a tower that is no longer listed has no effect; the other two stay in order.
  r.Remove(&towers[1]);
  EXPECT_EQ(r.LIST, (std::vector<FakeTower*>{&towers[0], &towers[2]}));
  EXPECT_TRUE(drawsAgree());
}

TEST(TheGameplayObjManager, TheFirstManagerOfABattleRegistersAndStartsEmpty) {
  eng::Engine engine;
  auto* first = engine.CreateObject("Registry")->AddComponent<TheGameplayObjManager>();
  // The second manager finds an instance already registered and gives way: its object is marked
  // destroyed during creation, before any frame is stepped, and GetInstance still returns the
  // first.
  auto* second = engine.CreateObject("Registry")->AddComponent<TheGameplayObjManager>();
  EXPECT_EQ(TheGameplayObjManager::GetInstance(), first);
  EXPECT_TRUE(second->gameObject().isDestroyed());
  EXPECT_EQ(first->thisEnemyManager.iTOTAL_ALIVE_ENEMY(), 0);
  EXPECT_TRUE(first->thisTowerManager.LIST.empty());
}

}  // namespace

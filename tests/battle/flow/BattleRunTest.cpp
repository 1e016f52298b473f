/*
 * Plays one complete battle without a fixture: it registers the types, loads the catalog and the
 * scene, builds a tower on every site, launches the first wave and steps the engine until the
 * battle is won or lost. Either result is accepted, and what is checked is that wallet, wave
 * counter, enemy registry and result pop-up agree with it. The set-up order matters, since the
 * scene is loaded only once the types, the UI manager and the catalog are there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/flow/GameplayScene.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/RoadButton.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TowerPos.h"
#include "core/TheEventManager.h"
#include "data/CatalogTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "ui/TheUIManager.h"

namespace {

using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;
using SPEED = MainCode_Gameplay::GameStatus::SPEED;
using POP_UP = TheUIManager::POP_UP;

// Counts the wave-start event. It is subscribed by its address, so it has to be unsubscribed
// before it goes out of scope.
struct WaveCounter {
  int started = 0;
  void Hear() { ++started; }
};

// One whole battle of the first level, as a player who fortifies every site and then lets
// the waves come at double speed.
TEST(BattleRun, TheFirstLevelEndsInAConsistentVictoryOrDefeat) {
  eng::Screen::SetSize(1920, 1080);
  eng::EngineComponents::Register();
  CatalogTypes::Register();
  BattleTypes::Register();
  eng::Resources::Clear();
  eng::Engine engine;
  eng::Random::InitState(1);  // one fixed battle
  engine.scenes().Register("Gameplay", {[&engine] { GameplayScene::Build(engine); }, {}});
  TheUIManager* ui = engine.CreateObject("TheUIManager")->AddComponent<TheUIManager>();
  ASSERT_TRUE(eng::Resources::Instantiate("catalog/Catalog"));
  engine.scenes().LoadScene("Gameplay");
  engine.Step();

  TheLevel* level = TheLevel::GetInstance();
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  ASSERT_TRUE(level && game);
  ASSERT_TRUE(level->thisPlayer);
  // Taken before towers and waves can change them; they are the bounds for the wallet checks at
  // the end.
  const int hearts = level->thisPlayer->iHEART();
  const int coins = level->thisPlayer->iMONEY();

  std::vector<TowerPos*> sites;
  level->gameObject().GetComponentsInChildren(sites);
  ASSERT_FALSE(sites.empty());
  const TheEnumManager::TOWER kinds[] = {TheEnumManager::TOWER::lazer,
                                         TheEnumManager::TOWER::gun_machine};
  // Kinds alternate by index: site 0 gets a lazer, site 1 a gun_machine, site 2 a lazer again.
  for (size_t i = 0; i < sites.size(); ++i) sites[i]->Build(kinds[i % 2], 0.5f);

  WaveCounter counter;
  TheEventManager::OnStartNewWave.Subscribe(&counter, &WaveCounter::Hear);
  // The schedule comes half a second in; the first wave waits for its button.
  for (int i = 0; i < 60 && level->thisWaveManager.LIST_WAVE.empty(); ++i) engine.Step();
  // Also catches the loop above running out of its 60 steps with the list still empty.
  ASSERT_EQ(level->thisWaveManager.LIST_WAVE.size(), 15u);
  // The pool holds inactive objects as well, so only an active button counts; with several active,
  // the last in the list is taken.
  RoadButton* first = nullptr;
  for (auto& obj :
       ThePoolManager::GetInstance()->Get(ThePoolManager::ID_OBJECT::road_button)->LIST_OBJ)
    if (obj && obj->activeSelf()) first = obj->GetComponent<RoadButton>();
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->CURRENT_WAVE && first->CURRENT_WAVE->isFirstWave());
  // Launches the wave directly instead of through a tap. The event is posted inside the call, so
  // the counter reads 1 before another step.
  first->CURRENT_WAVE->Load();
  EXPECT_EQ(counter.started, 1);

  game->thisGameStatus.eSPEED(SPEED::faster);
  auto over = [&] {
    GAME_STATUS s = game->thisGameStatus.eGAME_STATUS();
    return s == GAME_STATUS::victory || s == GAME_STATUS::gameover;
  };
  // The limit keeps a stuck battle from hanging the test: 120000 steps are 2000 real seconds at 60
  // frames a second.
  for (int frame = 0; frame < 120000 && !over(); ++frame) engine.Step();
  // Comes before the assertion below, which can leave the test early and destroy the counter while
  // it is still subscribed.
  TheEventManager::OnStartNewWave.Unsubscribe(&counter, &WaveCounter::Hear);
  ASSERT_TRUE(over()) << "still on wave " << level->thisWaveManager.CURRENT_WAVE()->iIndexWave;

  const TheLevel::Wave* wave = level->thisWaveManager.CURRENT_WAVE();
  const auto& registry = TheGameplayObjManager::GetInstance()->thisEnemyManager;
  ThePlayer& wallet = *level->thisPlayer;
  EXPECT_GE(wallet.iMONEY(), 0);
  if (game->thisGameStatus.eGAME_STATUS() == GAME_STATUS::victory) {
    EXPECT_TRUE(wave->isLastWave);
    EXPECT_TRUE(wave->isComplete());
    EXPECT_EQ(counter.started, 15);
    EXPECT_EQ(registry.iTOTAL_ALIVE_ENEMY(), 0);
    EXPECT_GT(wallet.iHEART(), 0);
    EXPECT_LE(wallet.iHEART(), hearts);
    EXPECT_GT(wallet.iMONEY(), coins);  // every kill pays
  } else {
    EXPECT_EQ(wallet.iHEART(), 0);
    // The index counts from 0, so a defeat on wave index 4 means that 5 waves have started.
    EXPECT_EQ(counter.started, wave->iIndexWave + 1);
  }
  // Remembered before the extra steps, because the status turns to pausing once the pop-up shows.
  // Those 125 steps are a little over two seconds at 60 frames a second.
  const POP_UP result = game->thisGameStatus.eGAME_STATUS() == GAME_STATUS::victory
                            ? POP_UP::victory
                            : POP_UP::gameover;
  for (int i = 0; i < 125; ++i) engine.Step();
  EXPECT_TRUE(ui->IsShowing(result));
}

}  // namespace

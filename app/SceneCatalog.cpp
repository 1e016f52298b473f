/*
 * Registers one scene for each SCENE value, under the value's own name, with a builder that runs
 * the matching screen's code. Registering builds nothing: the switch runs only when the builder is
 * called.
 */
#include "app/SceneCatalog.h"

#include "app/PersistentManagers.h"
#include "battle/flow/GameplayScene.h"
#include "engine/Engine.h"
#include "screens/MainCode_Complete.h"
#include "screens/MainCode_DailyGift.h"
#include "screens/MainCode_LevelSelection.h"
#include "screens/MainCode_MainMenu.h"
#include "screens/MainCode_Mission.h"
#include "screens/MainCode_Units.h"
#include "screens/MainCode_Upgrade.h"
#include "ui/TheUIManager.h"

// The builders keep a reference to the engine, so it must outlive them.
void SceneCatalog::RegisterAll(eng::Engine& engine) {
  using SCENE = TheUIManager::SCENE;
  // The cast from a running index needs the SCENE values to count up from 0 without gaps.
  for (int i = 0; i < eng::EnumCount<SCENE>(); ++i) {
    const auto scene = SCENE(i);
    engine.scenes().Register(std::string(eng::EnumName(scene)),
                             {[&engine, scene] {
                                // A new SCENE value needs a case here; without one it would still
                                // be registered, but its builder would do nothing.
                                switch (scene) {
                                  case SCENE::MainMenu:
                                    // The managers come before the menu, so they are there while
                                    // its scene is built.
                                    PersistentManagers::Create(engine);
                                    MainCode_MainMenu::BuildScene();
                                    break;
                                  case SCENE::LevelSelection:
                                    MainCode_LevelSelection::BuildScene();
                                    break;
                                  case SCENE::Gameplay:
                                    GameplayScene::Build(engine);
                                    break;
                                  case SCENE::Units:
                                    MainCode_Units::Build(engine);
                                    break;
                                  case SCENE::Upgrade:
                                    MainCode_Upgrade::Build(engine);
                                    break;
                                  case SCENE::DailyGift:
                                    MainCode_DailyGift::Build(engine);
                                    break;
                                  case SCENE::Mission:
                                    MainCode_Mission::Build(engine);
                                    break;
                                  case SCENE::Complete:
                                    MainCode_Complete::Build(engine);
                                    break;
                                }
                              },
                              {}});
  }
}

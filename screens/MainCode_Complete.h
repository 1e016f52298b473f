#pragma once
#include "core/MySingleton.h"
#include "engine/Ref.h"

namespace eng {
class Engine;
class UIButton;
}  // namespace eng

// The Complete scene, shown once the last level is won: the finished-the-game honour,
// links, and the way back to the level selection.
class MainCode_Complete : public MySingleton<MainCode_Complete> {
 public:
  eng::Ref<eng::UIButton> buLikeUs, buMoreGame, buLevelSelection, buContactUs;

  static void Build(eng::Engine& engine);

 protected:
  void Start() override;
};

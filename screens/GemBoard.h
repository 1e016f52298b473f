#pragma once
#include "core/TheEnumManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UiLayout.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// A currency display: the player's gold, gems or energy, kept current; a tap opens the
// shop on the matching group ("gold" for gold, "gem" for gems and energy).
//   <name>/imaIcon  <name>/txtText  <name>/imaPlus
class GemBoard : public eng::Component {
 public:
  using KIND_OF_GEM = TheEnumManager::KIND_OF_GEM;

  static constexpr eng::Vec2 kSize{320, 88};
  static GemBoard& Build(const std::string& name, eng::GameObject* parent,
                         const UiLayout::Place& place, KIND_OF_GEM kind);

  eng::Ref<eng::UIButton> thisBu;
  KIND_OF_GEM eGem = KIND_OF_GEM::gold;
  eng::Ref<eng::UIText> txtText;

  void Refresh();
  void Clicked();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Fields.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// Three questions: enjoying the game? then a rating on the store, or feedback by e-mail.
class RateUs : public Popup {
 public:
  enum class TYLE : int32_t { EnjoyingThisGame, WouldYouMindGivingUsSomeFeedback, HowAboutARating };

  TYLE eTyle = TYLE::EnjoyingThisGame;
  eng::Ref<eng::UIButton> buYes, buNo;
  eng::Ref<eng::UIText> txtContent;

  static Popup* Build(eng::GameObject& root);
  void Redraw();
  void Yes();
  void No();

 protected:
  void OnEnable() override;
  void Start() override;
};

template <>
struct eng::EnumNames<RateUs::TYLE> {
  static constexpr std::string_view names[] = {
      "EnjoyingThisGame", "WouldYouMindGivingUsSomeFeedback", "HowAboutARating"};
};

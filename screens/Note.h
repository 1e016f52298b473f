#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Fields.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The game's one message box for refusals and confirmations. Its back button cancels.
class Note : public Popup {
 public:
  enum class NOTE : int32_t {
    not_enought_gem,
    not_enought_gold,
    not_enought_energy,
    not_enuoght_star_to_unlock_level,
    reset_game
  };

  static inline eng::Ref<Note> Instance;
  eng::Ref<eng::UIButton> buOK;
  eng::Ref<eng::UIText> txtContent;
  NOTE eCurrentNote = NOTE::not_enought_gem;

  static Popup* Build(eng::GameObject& root);
  static std::string_view Text(NOTE _content);  // empty outside the table
  // Shows the note pop-up with this content (what every caller does).
  static void Open(NOTE _content);

  void ShowContent(NOTE _content);
  // A free message with only the back button.
  void ShowContent(std::string_view _content);
  void ClickOK();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

template <>
struct eng::EnumNames<Note::NOTE> {
  static constexpr std::string_view names[] = {"not_enought_gem", "not_enought_gold",
                                               "not_enought_energy",
                                               "not_enuoght_star_to_unlock_level", "reset_game"};
};

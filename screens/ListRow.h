#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// One row of a between-battle list (a shop package, a VIP tier, a unit, a mission): an
// icon, a title, a line of detail, an optional value (a count, a reward) and an action
// button whose label is its price or verb, with an optional cover while locked.
//   <row>/imaIcon  <row>/txtTitle  <row>/txtDetail  <row>/txtValue
//   <row>/buAction (label txtLabel, price icon imaIcon)  <row>/objLock
// Every live row reports what it shows to the automation state ("rows").
class ListRow : public eng::Component {
 public:
  struct Look {
    eng::SpritePath icon;
    std::string title;
    std::string detail;
    std::string value;           // empty: no value label
    std::string action;          // button label (a price or a verb); empty: no button
    eng::SpritePath actionIcon;  // e.g. the currency of the price
    bool lockable = false;       // builds the cover (hidden)
  };

  // Fills the row object (from ScrollList::AddRow, or any rectangle) with the parts.
  static ListRow& Build(eng::GameObject& row, const Look& look);

  eng::Ref<eng::UIImage> imaIcon;
  eng::Ref<eng::UIText> txtTitle, txtDetail, txtValue;
  eng::Ref<eng::UIButton> buAction;
  eng::Ref<eng::UIText> txtAction;
  eng::Ref<eng::GameObject> objLock;

  void SetAction(const std::string& label);
  void SetDimmed(bool dimmed);  // the action greyed out (unaffordable, owned)
  void SetLocked(bool locked);  // the cover, which also takes the button's clicks

  // What the row shows: title, detail, value, button label, dimmed, locked.
  nlohmann::json Describe() const;
  // Rows in the scene or a pop-up now shown, and inside their list's viewport.
  static nlohmann::json VisibleRows();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static std::vector<eng::Ref<ListRow>>& Live();
};

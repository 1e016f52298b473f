#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "ui/UiLayout.h"

namespace eng {
class GameObject;
class UIButton;
}  // namespace eng

// Tab groups: a row of tabs, each showing its own content and hiding the others.
class GroupUIManager {
 public:
  struct GroupUnit {
    std::string strID;
    eng::Ref<eng::UIButton> buMainButton;  // the tab
    eng::Ref<eng::GameObject> objRedNote;  // optional badge other screens switch
    eng::Ref<eng::GameObject> objGroup;    // the group's content
    eng::Vec2 vOriPos;                     // the tab's place, recorded by Init
  };
  static constexpr float kRaise = 12;  // canvas units the shown tab stands above the others

  std::vector<GroupUnit> LIST_GROUP;

  // Builds a tab (with a hidden badge) under tabs and an empty content object under
  // contents, both named after the id, and appends the group.
  GroupUnit& Add(const std::string& _id, const std::string& caption, eng::GameObject* tabs,
                 const UiLayout::Place& tabPlace, eng::GameObject* contents);

  // Records the tabs' places, wires them and shows the first group.
  void Init();
  GroupUnit* Get(std::string_view _id);
  // Shows the group of that id and hides the others; an unknown id hides them all.
  void ShowUpGroup(std::string_view _id);
  const std::string& strCurrent() const { return current_; }  // the id last shown

 private:
  std::string current_;
};

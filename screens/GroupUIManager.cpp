/*
 * Switches between groups of content with a row of tabs, keeping each group's parts and resting
 * tab position in LIST_GROUP. Add every group first, then call Init, which records the positions
 * and wires the clicks to ShowUpGroup. Before Init a tab has no recorded place to be raised from.
 */
#include "screens/GroupUIManager.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "screens/MenuKit.h"

GroupUIManager::GroupUnit& GroupUIManager::Add(const std::string& _id, const std::string& caption,
                                               eng::GameObject* tabs,
                                               const UiLayout::Place& tabPlace,
                                               eng::GameObject* contents) {
  GroupUnit g;
  g.strID = _id;
  g.buMainButton = MenuKit::Button("bu_" + _id, tabs, tabPlace, caption, {}, MenuKit::kBlueButton);
  g.objRedNote = MenuKit::Badge("objRedNote", &g.buMainButton->gameObject());
  g.objGroup = UiLayout::Object(_id, contents, UiLayout::Fill());
  LIST_GROUP.push_back(std::move(g));
  // The reference points into the vector, so the next Add may invalidate it.
  return LIST_GROUP.back();
}

void GroupUIManager::Init() {
  for (GroupUnit& g : LIST_GROUP) {
    if (eng::UIButton* tab = g.buMainButton.get()) {
      if (auto* rt = tab->gameObject().GetComponent<eng::RectTransform>())
        g.vOriPos = rt->anchoredPosition;
      // The id is captured by value, so the listener does not depend on where the vector keeps its
      // elements.
      tab->onClick.Add([this, id = g.strID] { ShowUpGroup(id); });
    }
  }
  if (!LIST_GROUP.empty()) ShowUpGroup(LIST_GROUP.front().strID);
}

GroupUIManager::GroupUnit* GroupUIManager::Get(std::string_view _id) {
  for (GroupUnit& g : LIST_GROUP)
    if (g.strID == _id) return &g;
  return nullptr;
}

void GroupUIManager::ShowUpGroup(std::string_view _id) {
  current_ = std::string(_id);
  for (GroupUnit& g : LIST_GROUP) {
    const bool shown = g.strID == _id;
    if (eng::GameObject* content = g.objGroup.get()) content->SetActive(shown);
    if (eng::UIButton* tab = g.buMainButton.get()) {
      MenuKit::Tint(tab, shown);
      // Starts from the recorded place, not the current one, so repeated clicks do not add up: y 0
      // becomes 12, then 0 again.
      if (auto* rt = tab->gameObject().GetComponent<eng::RectTransform>())
        rt->anchoredPosition = g.vOriPos + eng::Vec2{0, shown ? kRaise : 0};
    }
  }
  if (Get(_id)) MenuKit::PlayClick();
}

#pragma once
#include <string>

#include "engine/Component.h"
#include "ui/TheUIManager.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

// Base of the games service's own screens: a full-screen overlay on the service's canvas
// (above the game's UI, as the service's own screens cover the game) in the pop-up frame,
// with a scrolling list at "Panel/Content/List/Content". Shown and hidden, never rebuilt;
// the close button, the back key and a scene change close it.
class GamesServiceScreen : public eng::Component {
 public:
  // Above the game's pop-ups, below a full-screen advertisement.
  static constexpr int kSortingOrder = TheUIManager::kCanvasSortingOrder + 500;

  // The canvas the screens live on, as a new child of parent.
  static eng::GameObject* CreateCanvas(eng::GameObject* parent);

  void Show();  // refreshes the contents first
  void Hide();
  bool IsShowing() const;

 protected:
  // Builds the frame on this object; returns the list's content, contentHeight tall.
  eng::RectTransform* BuildFrame(const std::string& title, float contentHeight);
  // Row i of the list: a full-width inner panel, rows stacked from the top.
  static eng::GameObject* ListRow(eng::RectTransform& content, size_t i, float height, float gap);
  virtual void Refresh() = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleOnStartScene();
};

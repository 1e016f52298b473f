/*
 * Gives the service's screens their shared frame, list layout and open and close behaviour. A
 * derived screen calls BuildFrame once and fills the returned content with ListRow; after that
 * Show asks its Refresh for current data and only then activates the object. The close button, the
 * back key and the start of a scene all end in Hide, which merely deactivates, so the built
 * objects are reused at the next Show.
 */
#include "services/GamesServiceScreen.h"

#include "core/TheEventManager.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {
constexpr eng::Vec2 kPanelSize{1500, 940};
constexpr float kInset = 16;
}  // namespace

eng::GameObject* GamesServiceScreen::CreateCanvas(eng::GameObject* parent) {
  eng::GameObject* canvas = UiLayout::Object("GamesServiceCanvas", parent, UiLayout::Fill());
  canvas->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
  return canvas;
}

eng::RectTransform* GamesServiceScreen::BuildFrame(const std::string& title, float contentHeight) {
  const PopupFrame::Parts parts = PopupFrame::Build(gameObject(), title, kPanelSize);
  parts.buBack->onClick.Add([this] { Hide(); });

  eng::GameObject* list = UiLayout::Object("List", parts.content, UiLayout::Fill(kInset));
  auto* view = list->AddComponent<eng::ScrollView>();
  // Anchored to the top edge with its pivot there too, so contentHeight extends downwards and the
  // list starts at its first row.
  eng::GameObject* content = UiLayout::Object("Content", list,
                                              {.anchorMin = {0, 1},
                                               .anchorMax = {1, 1},
                                               .position = {0, 0},
                                               .size = {0, contentHeight},
                                               .pivot = {0.5f, 1}});
  view->content = content->GetComponent<eng::RectTransform>();
  return view->content.get();
}

void GamesServiceScreen::Show() {
  Refresh();
  // Several screens can share the canvas; the one opened last is put after its siblings.
  gameObject().SetAsLastSibling();
  gameObject().SetActive(true);
}

void GamesServiceScreen::Hide() {
  gameObject().SetActive(false);
}

bool GamesServiceScreen::IsShowing() const {
  return gameObject().activeInHierarchy();
}

void GamesServiceScreen::OnEnable() {
  // Paired with the Unsubscribe in OnDisable: the handler is registered by this pointer and must
  // not stay behind.
  TheEventManager::OnStartScene.Subscribe(this, &GamesServiceScreen::HandleOnStartScene);
}

void GamesServiceScreen::OnDisable() {
  TheEventManager::OnStartScene.Unsubscribe(this, &GamesServiceScreen::HandleOnStartScene);
}

void GamesServiceScreen::Update() {
  if (eng::Input::backReleased()) Hide();
}

void GamesServiceScreen::HandleOnStartScene() {
  Hide();
}

eng::GameObject* GamesServiceScreen::ListRow(eng::RectTransform& content, size_t i, float height,
                                             float gap) {
  // Row i starts i * (height + gap) below the top: with height 64 and gap 8, row 2 sits at -144.
  // The anchors span the full width, and the -20 makes the row 20 narrower than the content.
  return &UiLayout::Panel("Row" + std::to_string(i), &content.gameObject(),
                          {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .position = {0, -float(i) * (height + gap)},
                           .size = {-20, height},
                           .pivot = {0.5f, 1}},
                          UiLayout::kPanelInner)
              ->gameObject();
}

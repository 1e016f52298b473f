/*
 * Builds and runs a counter for one of the player's currencies, which opens the shop when clicked.
 * Build assembles the widgets and tells the component its currency and label. While enabled, the
 * component listens for the gem update event and rewrites the label from the player data.
 */
#include "screens/GemBoard.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "screens/MenuKit.h"
#include "screens/Shop.h"
#include "ui/TheUIManager.h"

namespace {
const char* Icon(TheEnumManager::KIND_OF_GEM kind) {
  switch (kind) {
    case TheEnumManager::KIND_OF_GEM::gem:
      return "ui/icon_gem.svg";
    case TheEnumManager::KIND_OF_GEM::energy:
      return "ui/icon_energy.svg";
    case TheEnumManager::KIND_OF_GEM::gold:
      break;
  }
  // Gold shares this return with any value outside the enum, so the caller gets a valid path
  // either way.
  return "ui/icon_gold.svg";
}
}  // namespace

GemBoard& GemBoard::Build(const std::string& name, eng::GameObject* parent,
                          const UiLayout::Place& place, KIND_OF_GEM kind) {
  eng::UIImage* body = UiLayout::Panel(name, parent, place, eng::Color::Rgb(24, 30, 26, 235));
  // A radius of half the height rounds the ends into full semicircles.
  body->cornerRadius = place.size.y / 2;
  eng::GameObject& g = body->gameObject();
  const float h = place.size.y;
  UiLayout::Image("imaIcon", &g,
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .position = {-h * 0.15f, 0},
                   .size = {h * 1.15f, h * 1.15f},
                   .pivot = {0, 0.5f}},
                  {Icon(kind)});
  // The anchors span the board, so the size is a difference from the board's own: on a board 400
  // by 100 the text gets 190 by 80, leaving room for the icon and the plus.
  auto* text = UiLayout::Text("txtText", &g,
                              {.anchorMin = {0, 0},
                               .anchorMax = {1, 1},
                               .position = {h * 0.05f, 0},
                               .size = {-h * 2.1f, -h * 0.2f}},
                              "0", h * 0.5f);
  UiLayout::Image("imaPlus", &g,
                  {.anchorMin = {1, 0.5f},
                   .anchorMax = {1, 0.5f},
                   .position = {-h * 0.1f, 0},
                   .size = {h * 0.8f, h * 0.8f},
                   .pivot = {1, 0.5f}},
                  {"ui/plus.svg"});
  // Added after the children, and the button before its look: ButtonLook finds the button and
  // collects the graphics once, in its Awake.
  auto* button = g.AddComponent<eng::UIButton>();
  ButtonLook::Of(*button);
  auto* board = g.AddComponent<GemBoard>();
  board->eGem = kind;
  board->txtText = text;
  return *board;
}

void GemBoard::Start() {
  thisBu = gameObject().GetComponent<eng::UIButton>();
  if (eng::UIButton* b = thisBu.get()) b->onClick.Add([this] { Clicked(); });
}

void GemBoard::OnEnable() {
  // Changes made while the board was disabled sent it no event, so the value is read afresh here.
  // The flag keeps the subscription single and pairs it with the removal in OnDisable.
  Refresh();
  if (!subscribed_) TheEventManager::OnUpdatePlayerGem.Subscribe(this, &GemBoard::Refresh);
  subscribed_ = true;
}

void GemBoard::OnDisable() {
  if (subscribed_) TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &GemBoard::Refresh);
  subscribed_ = false;
}

void GemBoard::Refresh() {
  TheDataManager* dm = TheDataManager::GetInstance();
  eng::UIText* t = txtText.get();
  // With no data manager or label the text is left as it was.
  if (!dm || !t) return;
  const ThePlayerData& p = dm->PLAYER_DATA;
  const int value = eGem == KIND_OF_GEM::gold  ? p.iPlayerGold
                    : eGem == KIND_OF_GEM::gem ? p.iPlayerGem
                                               : p.iPlayerEnergy;
  t->text = std::to_string(value);
}

void GemBoard::Clicked() {
  MenuKit::PlayClick();
  // Energy has no page of its own here and opens the gem page.
  Shop::Open(eGem == KIND_OF_GEM::gold ? Shop::GOLD : Shop::GEM);
}

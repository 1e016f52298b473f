/*
 * Builds and runs a button that trades profile gems for battle gold. Build creates the widgets,
 * adds the component and lets Attach store the price, the amount and the labels; Start then writes
 * the texts and connects the click. Buy moves the balances and posts the gem event, which makes
 * each subscribed button recolour itself.
 */
#include "battle/flow/BuyMoreMoney.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/level/TheLevel.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

ThePlayerData* Profile() {
  TheDataManager* data = TheDataManager::GetInstance();
  return data ? &data->PLAYER_DATA : nullptr;
}

}  // namespace

// Without a profile nothing is affordable, even at a price of 0.
bool BuyMoreMoney::HasGems(int _price) {
  ThePlayerData* profile = Profile();
  return profile && profile->iPlayerGem >= _price;
}

void BuyMoreMoney::Awake() {
  buThis = gameObject().GetComponent<eng::UIButton>();
  // The member pointer dispatches virtually, so the heart button refreshes its own way.
  TheEventManager::OnUpdatePlayerGem.Subscribe(this, &BuyMoreMoney::HandleOnUpdateUI);
  // Lets OnDestroy unsubscribe only if Awake got as far as subscribing.
  subscribed_ = true;
}

void BuyMoreMoney::OnDestroy() {
  if (subscribed_)
    TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &BuyMoreMoney::HandleOnUpdateUI);
  subscribed_ = false;
}

// Reads the price, amount and labels, so Attach must have run before it. The references are tested
// one by one because each may be empty.
void BuyMoreMoney::Start() {
  if (eng::UIText* t = txtPrice.get()) t->text = std::to_string(iPriceGem);
  if (eng::UIText* t = txtValueToAdd.get()) t->text = "+" + std::to_string(iValueMoneyToAdd) + "$";
  // Buy is virtual, so the same handler runs the heart version on that button.
  if (eng::UIButton* b = buThis.get()) b->onClick.Add([this] { Buy(); });
  if (eng::GameObject* effect = objEffectMoney.get()) effect->SetActive(false);
  Invoke("HandleOnUpdateUI", 0.2f, [this] { HandleOnUpdateUI(); });
}

void BuyMoreMoney::Buy() {
  ThePlayerData* profile = Profile();
  if (!profile || profile->iPlayerGem < iPriceGem) return;
  TheLevel* level = TheLevel::GetInstance();
  // Checked before any gems are taken, so a purchase cannot be charged without gold being paid
  // out.
  if (!level || !level->thisPlayer) return;  // no battle, nothing to pay into
  profile->iPlayerGem -= iPriceGem;
  level->thisPlayer->iMONEY(level->thisPlayer->iMONEY() + iValueMoneyToAdd);
  // Comes after both balances have changed, so listeners read the new values.
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  PlayEffect();
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfx_coin);
}

void BuyMoreMoney::HandleOnUpdateUI() {
  Colour(HasGems(iPriceGem));
}

void BuyMoreMoney::PlayEffect() {
  if (eng::GameObject* effect = objEffectMoney.get()) {
    // Switching off first restarts the effect when it is still showing from an earlier purchase.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void BuyMoreMoney::Colour(bool _white) {
  if (auto* image = gameObject().GetComponent<eng::UIImage>())
    image->color = _white ? kAffordable : kGrey;
}

// The object names made here are what Attach searches for: "txtValueToAdd" and "Price/txtPrice".
// Rename them in both places.
eng::GameObject* BuyMoreMoney::BuildButton(eng::GameObject* parent, const UiLayout::Place& place,
                                           const char* _icon) {
  eng::UIImage* body = UiLayout::Panel("buMore_" + std::string(_icon), parent, place, kAffordable);
  eng::GameObject* g = &body->gameObject();
  // All sizes inside scale with the button's height. At a height of 100 the icon is 76 square and
  // starts 12 from the left edge.
  const float h = place.size.y;
  UiLayout::Image("imaIcon", g,
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .position = {h * 0.12f, 0},
                   .size = {h * 0.76f, h * 0.76f},
                   .pivot = {0, 0.5f}},
                  {"ui/icon_" + std::string(_icon) + ".svg"});
  // Room kept for the icon. The labels stretch with the button, so a negative size narrows them:
  // at a height of 100 the amount is 105 narrower than the button and shifted 47.5 to the right.
  const float left = h * 0.95f;
  UiLayout::Text("txtValueToAdd", g,
                 {.anchorMin = {0, 0.5f},
                  .anchorMax = {1, 1},
                  .position = {left / 2, -h * 0.02f},
                  .size = {-left - h * 0.1f, 0}},
                 "", h * 0.36f);
  // The price row: a small gem and the number, on a dark strip.
  eng::GameObject* price = &UiLayout::Panel("Price", g,
                                            {.anchorMin = {0, 0},
                                             .anchorMax = {1, 0.5f},
                                             .position = {left / 2, h * 0.06f},
                                             .size = {-left - h * 0.12f, -h * 0.1f}},
                                            UiLayout::kPanelInner)
                                ->gameObject();
  UiLayout::Image("imaGem", price,
                  {.anchorMin = {0, 0.5f},
                   .anchorMax = {0, 0.5f},
                   .position = {h * 0.06f, 0},
                   .size = {h * 0.3f, h * 0.3f},
                   .pivot = {0, 0.5f}},
                  {"ui/icon_gem.svg"});
  // Narrowed and shifted to clear the gem, which ends 0.36 of the height into the strip.
  UiLayout::Text(
      "txtPrice", price,
      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {h * 0.2f, 0}, .size = {-h * 0.4f, 0}},
      "", h * 0.28f, UiLayout::kTitle);
  // Must be added before the caller adds the BuyMoreMoney component, whose Awake looks the button
  // up.
  g->AddComponent<eng::UIButton>();
  return g;
}

void BuyMoreMoney::Attach(int _price, int _amount) {
  iPriceGem = _price;
  iValueMoneyToAdd = _amount;
  // A label that is not found leaves its reference empty, and Start then skips its text.
  if (eng::GameObject* t = gameObject().Find("txtValueToAdd"))
    txtValueToAdd = t->GetComponent<eng::UIText>();
  if (eng::GameObject* t = gameObject().Find("Price/txtPrice"))
    txtPrice = t->GetComponent<eng::UIText>();
}

BuyMoreMoney* BuyMoreMoney::Build(eng::GameObject* parent, const UiLayout::Place& place, int _price,
                                  int _amount) {
  auto* buy = BuildButton(parent, place, "gold")->AddComponent<BuyMoreMoney>();
  buy->Attach(_price, _amount);
  return buy;
}

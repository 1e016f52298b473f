/*
 * Shows the starting gift of gold, gems and energy, reveals its parts one by one and adds them to
 * the player's data when claimed. Build makes the pop-up's objects and stores them in its fields;
 * OnEnable fills in the amounts and starts the reveal, which ends by showing the claim button.
 * Claim pays, saves and closes the pop-up after a delay. The amounts shown and paid both come from
 * the current TheLevelConfig.
 */
#include "screens/ShowGift.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheLevelConfig.h"
#include "data/TheUnitManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

void ShowGift::Awake() {
  if (!Instace) Instace = this;
}

// Runs on each enable, so showing the pop-up again replays the reveal with freshly read amounts.
void ShowGift::OnEnable() {
  const TheLevelConfig& c = TheLevelConfig::Current();
  if (eng::UIText* t = txtGold.get()) t->text = "+" + std::to_string(c.iOriginalPlayerCoin);
  if (eng::UIText* t = txtGem.get()) t->text = "+" + std::to_string(c.iOriginalPlayerGem);
  if (eng::UIText* t = txtEnergy.get()) t->text = "+" + std::to_string(c.iOriginalPlayerEnergy);
  StartRoutine(ieAnimation());
}

void ShowGift::Update() {
  // Half a degree per call, so 720 calls make a full turn.
  if (eng::GameObject* r = objRays.get()) {
    eng::Vec3 e = r->transform.localEulerAngles();
    e.z += 0.5f;
    r->transform.localEulerAngles(e);
  }
}

void ShowGift::Start() {
  Popup::Start();
  if (eng::UIButton* b = buClaim.get()) b->onClick.Add([this] { Claim(); });
}

// Hides the three prizes and the claim button, then shows them in turn: gold after 1 s, gems at
// 1.5 s, energy at 2 s and the button at 3 s. With the button hidden until the end, the prizes are
// seen before they can be claimed. Each object is looked up again after a wait, since it may be
// gone by then.
eng::Routine ShowGift::ieAnimation() {
  for (auto* g : {objGold.get(), objGem.get(), objEnergy.get()})
    if (g) g->SetActive(false);
  if (eng::UIButton* b = buClaim.get()) b->gameObject().SetActive(false);
  co_await eng::WaitForSecondsRealtime{1};
  if (eng::GameObject* g = objGold.get()) g->SetActive(true);
  MenuKit::PlayClick();
  co_await eng::WaitForSecondsRealtime{0.5f};
  if (eng::GameObject* g = objGem.get()) g->SetActive(true);
  MenuKit::PlayClick();
  co_await eng::WaitForSecondsRealtime{0.5f};
  if (eng::GameObject* g = objEnergy.get()) g->SetActive(true);
  MenuKit::PlayClick();
  co_await eng::WaitForSecondsRealtime{1};
  if (eng::UIButton* b = buClaim.get()) b->gameObject().SetActive(true);
  MenuKit::PlayClick();
}

void ShowGift::Claim() {
  MenuKit::PlayClick();
  TheDataManager* dm = TheDataManager::GetInstance();
  // This flag in the player data stops a second payment, for example on another press during the 2
  // seconds before the pop-up closes.
  if (!dm || dm->PLAYER_DATA.isStatingGameGift) return;
  MenuKit::Tint(buClaim.get(), false);
  const TheLevelConfig& c = TheLevelConfig::Current();
  ThePlayerData& p = dm->PLAYER_DATA;
  p.iPlayerGold += c.iOriginalPlayerCoin;
  p.iPlayerGem += c.iOriginalPlayerGem;
  p.iPlayerEnergy += c.iOriginalPlayerEnergy;
  // Set before the save, so that the payment and the record of it go into the same save.
  p.isStatingGameGift = true;
  dm->SaveHard();
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  if (auto* um = TheUnitManager::GetInstance()) um->thisExplosionEffectUI.ExplosionFirework();
  Invoke("Close", 2, [this] { Close(); });
}

void ShowGift::Close() {
  MenuKit::PlayBack();
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Hide(TheUIManager::POP_UP::show_gift, 0);
}

Popup* ShowGift::Build(eng::GameObject& root) {
  auto [gift, frame] = PopupFrame::Create<ShowGift>(root, TheUIManager::POP_UP::show_gift,
                                                    "WELCOME GIFT", {1100, 820}, false);
  eng::GameObject* content = frame.content;
  gift->objRays =
      &UiLayout::Image("imaRays", content, UiLayout::At({0.5f, 1}, {0, -125}, {330, 330}),
                       {"ui/light_rays.svg"})
           ->gameObject();
  UiLayout::Image("imaGift", content, UiLayout::At({0.5f, 1}, {0, -125}, {150, 150}),
                  {"ui/gift.svg"});
  const std::tuple<const char*, const char*, eng::Ref<eng::GameObject>*, eng::Ref<eng::UIText>*>
      rows[] = {{"objGold", "ui/icon_gold.svg", &gift->objGold, &gift->txtGold},
                {"objGem", "ui/icon_gem.svg", &gift->objGem, &gift->txtGem},
                {"objEnergy", "ui/icon_energy.svg", &gift->objEnergy, &gift->txtEnergy}};
  // Offsets from the centre are -300, 0 and 300; rows 270 wide leave gaps of 30.
  for (int i = 0; i < 3; ++i) {
    auto [name, icon, obj, text] = rows[i];
    eng::UIImage* row = UiLayout::Panel(
        name, content, UiLayout::At({0.5f, 0.5f}, {(float(i) - 1) * 300, -30}, {270, 200}),
        UiLayout::kPanel);
    UiLayout::Image("imaIcon", &row->gameObject(), UiLayout::At({0.5f, 1}, {0, -70}, {110, 110}),
                    {icon});
    *text = UiLayout::Text("txtValue", &row->gameObject(),
                           UiLayout::At({0.5f, 0}, {0, 40}, {250, 60}), "+0", 50);
    *obj = &row->gameObject();
  }
  gift->buClaim = MenuKit::Button("buClaim", content, UiLayout::At({0.5f, 0}, {0, 90}, {400, 130}),
                                  "CLAIM", {"ui/gift.svg"}, MenuKit::kOrangeButton);
  return gift;
}

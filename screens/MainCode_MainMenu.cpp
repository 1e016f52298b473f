/*
 * Builds the title screen and runs it from a timed intro to a menu whose buttons lead to play,
 * settings, achievements and leaderboards. BuildScene creates the objects and stores references to
 * them in the controller, and Start then wires the clicks and launches the intro coroutine. The
 * intro switches whole groups of objects on and off and records its progress in phase_, while
 * Update fills the loading bar on its own counter. Login events relight or dim the two
 * games-service buttons for as long as the controller is enabled, and a named automation state
 * exposes the current phase and look to outside queries.
 */
#include "screens/MainCode_MainMenu.h"

#include <algorithm>

#include "audio/TheAudioManager.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "screens/MenuKit.h"
#include "services/TheGooglePlayServices.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {
constexpr eng::Color kIntroShade = eng::Color::Rgb(120, 120, 120);

void TintGamesButtons(const eng::Ref<eng::UIButton>& a, const eng::Ref<eng::UIButton>& b, bool on) {
  MenuKit::Tint(a.get(), on);
  MenuKit::Tint(b.get(), on);
}
}  // namespace

// The comparison is strict, so exactly 16:9 counts as a tablet: 1920x1080 gives false, while
// 2400x1080 (about 2.22) gives true. The height is raised to at least 1 to avoid dividing by zero.
bool MainCode_MainMenu::MainBGManager::isPhone() {
  const float h = float(std::max(1, eng::Screen::height()));
  return float(eng::Screen::width()) / h > 1.7777778f;
}

void MainCode_MainMenu::MainBGManager::Init() {
  eng::UIImage* bg = imaBG.get();
  if (!bg) return;
  const bool phone = isPhone();
  // The picture and the aspect passed to Cover must come from the same choice, or the background
  // would be sized for the wrong shape.
  bg->sprite = phone ? sprPhoneBG : sprTabletBG;
  // Covers the whole screen, cut where the screen's shape does not reach.
  if (auto* rt = bg->gameObject().GetComponent<eng::RectTransform>())
    rt->sizeDelta = MenuKit::Cover(phone ? kPhoneAspect : kTabletAspect);
}

void MainCode_MainMenu::Start() {
  eng::Time::targetFrameRate(60);
  thisMainBGManager.Init();
  // Missing buttons are skipped, so the references must be filled in before Start runs; one set
  // later would get no click handler here.
  for (eng::UIButton* b : {buSetting.get(), buArchiment.get(), buTopScore.get(), buPlay.get()})
    if (b) b->onClick.Add([this, g = &b->gameObject()] { SetButton(g); });
  StartRoutine(IeIntro());
  TheDataManager* dm = TheDataManager::GetInstance();
  if (eng::GameObject* d = objDebugModeText.get())
    d->SetActive(dm && dm->eMode == TheDataManager::MODE::debug);
  TheGooglePlayServices* g = TheGooglePlayServices::GetInstance();
  // Sets the first look from the current connection flag, since a login that finished before
  // OnEnable subscribed would send no event here. Without the service object both buttons start
  // dimmed.
  TintGamesButtons(buArchiment, buTopScore, g && g->isConnectedToGooglePlayServices);
}

// With fLoadingTime at 2, the loading panel shows at 0.5 s, the title at 2.5 s and the buttons at
// 5.5 s. References are fetched again after each wait because an object may have gone in the
// meantime.
eng::Routine MainCode_MainMenu::IeIntro() {
  if (eng::GameObject* g = objNameGame.get()) g->SetActive(false);
  if (eng::GameObject* g = objUi.get()) g->SetActive(false);
  if (eng::UIImage* bar = imaLoadingBar.get()) bar->fillAmount = 0;
  if (eng::UIImage* bg = imaBG.get()) bg->color = kIntroShade;
  co_await eng::WaitForSecondsRealtime{0.5f};
  if (eng::GameObject* g = objLoading.get()) g->SetActive(true);
  co_await eng::WaitForSecondsRealtime{fLoadingTime};
  if (eng::GameObject* g = objLoading.get()) g->SetActive(false);
  if (eng::GameObject* g = objNameGame.get()) g->SetActive(true);
  // Phases run 0, 1, 2 and index the three names in the automation state, so a new phase needs a
  // new name there.
  phase_ = 1;
  co_await eng::WaitForSecondsRealtime{3};
  if (eng::UIImage* bg = imaBG.get()) bg->color = eng::Color::White();
  if (eng::GameObject* g = objUi.get()) g->SetActive(true);
  phase_ = 2;
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfxCallWave);
}

void MainCode_MainMenu::Update() {
  // Unscaled time matches the real-time waits of the intro. At 0.5 of 2 seconds the bar stands at
  // 0.25; the last frame can overshoot, hence the cap at 1. Once the count reaches fLoadingTime,
  // this does no more work.
  if (fCountTime < fLoadingTime) {
    fCountTime += eng::Time::unscaledDeltaTime();
    if (eng::UIImage* bar = imaLoadingBar.get())
      bar->fillAmount = std::min(1.f, fCountTime / fLoadingTime);
  }
}

void MainCode_MainMenu::SetButton(eng::GameObject* _bu) {
  // Buttons are recognised by object identity, not by name, and an unset reference matches
  // nothing.
  auto is = [_bu](const eng::Ref<eng::UIButton>& b) { return b && &b->gameObject() == _bu; };
  TheUIManager* ui = TheUIManager::GetInstance();
  TheGooglePlayServices* games = TheGooglePlayServices::GetInstance();
  if (is(buSetting)) {
    if (ui) ui->Show(TheUIManager::POP_UP::setting);
    MenuKit::PlayClick();
  } else if (is(buArchiment)) {
    MenuKit::PlayClick();
    if (games) games->ShowingAchievementsUI();
  } else if (is(buTopScore)) {
    MenuKit::PlayClick();
    if (games) games->ShowingLeaderboardI();
  } else if (is(buPlay)) {
    if (ui) ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::LevelSelection);
    MenuKit::PlayClick();
  }
}

void MainCode_MainMenu::HandleOnLoginSuccess() {
  TintGamesButtons(buArchiment, buTopScore, true);
}

void MainCode_MainMenu::HandleOnLoginFail() {
  TintGamesButtons(buArchiment, buTopScore, false);
}

void MainCode_MainMenu::OnEnable() {
  // The flag keeps a repeated enable from subscribing the same handlers twice, and lets OnDisable
  // undo exactly one subscription.
  if (!subscribed_) {
    TheEventManager::OnLoginSuccess.Subscribe(this, &MainCode_MainMenu::HandleOnLoginSuccess);
    TheEventManager::OnLoginFail.Subscribe(this, &MainCode_MainMenu::HandleOnLoginFail);
    // Logging out shares the failure handler, as both leave the buttons dimmed.
    TheEventManager::OnLogOut.Subscribe(this, &MainCode_MainMenu::HandleOnLoginFail);
  }
  subscribed_ = true;
  // The callback holds a Ref and checks it, so a query after the controller is gone yields null.
  // The state stays registered while the controller is merely disabled.
  eng::Automation::AddState(
      "mainMenu", [self = eng::Ref<MainCode_MainMenu>(this)]() -> nlohmann::json {
        if (!self) return nullptr;
        const char* phases[] = {"loading", "title", "menu"};
        return {{"phase", phases[self->phase_]},
                {"background", MainBGManager::isPhone() ? "phone" : "tablet"},
                {"loadingBar", self->imaLoadingBar ? self->imaLoadingBar->fillAmount : 0.f},
                {"debugLabel", self->objDebugModeText && self->objDebugModeText->activeSelf()},
                {"gamesServiceButtonsLit",
                 self->buArchiment && !ButtonLook::Of(*self->buArchiment).dimmed}};
      });
}

void MainCode_MainMenu::OnDisable() {
  if (subscribed_) {
    TheEventManager::OnLoginSuccess.Unsubscribe(this, &MainCode_MainMenu::HandleOnLoginSuccess);
    TheEventManager::OnLoginFail.Unsubscribe(this, &MainCode_MainMenu::HandleOnLoginFail);
    TheEventManager::OnLogOut.Unsubscribe(this, &MainCode_MainMenu::HandleOnLoginFail);
  }
  subscribed_ = false;
}

void MainCode_MainMenu::OnDestroy() {
  // If another instance has taken over, the state under this name may be its own, so it is left in
  // place.
  if (GetInstance() == this || !GetInstance()) eng::Automation::RemoveState("mainMenu");
}

void MainCode_MainMenu::BuildScene() {
  // The frame starts with the tablet picture; Init replaces it on wide screens when Start runs.
  MenuKit::Frame frame = MenuKit::SceneFrame(eng::Color::Rgb(91, 138, 60), {"menu/menu_tablet.svg"},
                                             MainBGManager::kTabletAspect);
  auto* self = UiLayout::Object("MainCode_MainMenu", nullptr, UiLayout::Fill())
                   ->AddComponent<MainCode_MainMenu>();
  self->imaBG = frame.background->GetComponent<eng::UIImage>();
  // Both copies are needed: the manager's is used to pick and size the picture, the controller's
  // to shade it during the intro.
  self->thisMainBGManager.imaBG = self->imaBG;
  eng::GameObject* safe = frame.safe;

  eng::GameObject* title =
      UiLayout::Object("objNameGame", safe, UiLayout::At({0.5f, 0.5f}, {0, 170}, {1000, 520}));
  UiLayout::Image("imaLogo", title, UiLayout::At({0.5f, 1}, {0, -150}, {560, 280}),
                  {"ui/logo.svg"});
  // The name on a dark banner, readable over the field.
  eng::UIImage* banner =
      UiLayout::Panel("imaBanner", title, UiLayout::At({0.5f, 0}, {0, 110}, {900, 170}),
                      eng::Color::Rgb(24, 30, 26, 225));
  banner->cornerRadius = 40;
  banner->outlineColor = UiLayout::kPanelRim;
  banner->raycastTarget = false;
  UiLayout::Text("txtTitle", &banner->gameObject(), UiLayout::Fill(12), "REDOUBT", 140,
                 UiLayout::kTitle);
  self->objNameGame = title;

  // Kept apart from the title group so that the intro can show the name three seconds before the
  // buttons.
  eng::GameObject* ui = UiLayout::Object("objUi", safe, UiLayout::Fill());
  self->objUi = ui;
  self->buPlay = MenuKit::Button("buPlay", ui, UiLayout::At({0.5f, 0.5f}, {0, -230}, {560, 170}),
                                 "PLAY", {"ui/play.svg"}, MenuKit::kOrangeButton);
  self->buSetting =
      MenuKit::HubButton("buSetting", ui, UiLayout::At({1, 1}, {-100, -100}, {130, 130}),
                         {"ui/settings.svg"}, "SETTINGS");
  self->buArchiment =
      MenuKit::HubButton("buArchiment", ui, UiLayout::At({0, 0}, {110, 130}, {140, 140}),
                         {"ui/achievement.svg"}, "AWARDS", UiLayout::kPanel);
  self->buTopScore =
      MenuKit::HubButton("buTopScore", ui, UiLayout::At({1, 0}, {-110, 130}, {140, 140}),
                         {"ui/leaderboard.svg"}, "TOP SCORE", UiLayout::kPanel);

  eng::GameObject* loading =
      UiLayout::Object("objLoading", safe, UiLayout::At({0.5f, 0}, {0, 180}, {900, 140}));
  // Hidden until the intro's first wait ends.
  loading->SetActive(false);
  self->objLoading = loading;
  UiLayout::Text("txtLoading", loading, UiLayout::At({0.5f, 1}, {0, -20}, {900, 60}), "LOADING...",
                 44);
  eng::UIImage* track =
      UiLayout::Panel("imaTrack", loading, UiLayout::At({0.5f, 0}, {0, 40}, {900, 56}),
                      eng::Color::Rgb(24, 30, 26, 230));
  track->cornerRadius = 28;
  auto* bar = UiLayout::Object("imaLoadingBar", &track->gameObject(), UiLayout::Fill(8))
                  ->AddComponent<eng::UIImage>();
  bar->color = MenuKit::kGold;
  bar->raycastTarget = false;
  bar->fillAmount = 0;
  self->imaLoadingBar = bar;

  eng::UIText* debug =
      UiLayout::Text("objDebugModeText", safe, UiLayout::At({0, 1}, {220, -50}, {400, 60}),
                     "DEBUG MODE", 40, eng::Color::Rgb(240, 90, 70));
  self->objDebugModeText = &debug->gameObject();
  // Stays hidden unless Start finds the data manager in debug mode.
  debug->gameObject().SetActive(false);
}

/*
 * Builds the settings pop-up and routes its buttons through a single handler. Start binds the
 * buttons to SetButton, which compares the pressed one with the stored references, acts on it and,
 * for a switch, flips the value and redraws. HandleUpdateUI copies the state of the audio manager,
 * the player data and the games service onto the buttons; it runs on enabling, after a switch and
 * on login events while the pop-up is enabled. Managers are looked up at the time of use, and an
 * action whose manager is null is skipped.
 */
#include "screens/Setting.h"

#include "audio/TheAudioManager.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "services/TheGooglePlayServices.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

namespace {
// Null without a data manager, and CURRENT() may give null as well, so callers check the result.
const InfoGame* Info() {
  const TheDataManager* dm = TheDataManager::GetInstance();
  return dm ? dm->INFO_GAME_MANAGER.CURRENT() : nullptr;
}
// Takes a pointer to a string member of InfoGame, so one function serves the three links:
// Open(&InfoGame::strFacebook) reads info->strFacebook, and does so after both info and the UI
// manager are known to exist.
void Open(const std::string InfoGame::*link) {
  const InfoGame* info = Info();
  TheUIManager* ui = TheUIManager::GetInstance();
  if (info && ui) ui->OpenLink(info->*link);
}
}  // namespace

void Setting::Start() {
  Popup::Start();
  // An empty reference gives null and is skipped. The lambda copies b, so a button passes itself
  // to SetButton and no handler depends on the loop variable.
  for (eng::UIButton* b :
       {buMusic.get(), buSound.get(), buFacebook.get(), buAboutUs.get(), buBusReport.get(),
        buBuShare.get(), buPrivacyPolicy.get(), buHowToPlay.get(), buVibration.get(),
        buLikeUs.get(), buArchievement.get(), buTopScore.get()})
    if (b) b->onClick.Add([this, b] { SetButton(b); });
  if (eng::UIText* t = txtVersion.get()) t->text = "version " + eng::Device::VersionString();
}

void Setting::OnEnable() {
  // Redrawn at once, because values and sign-in may have changed while the pop-up was disabled and
  // not listening.
  HandleUpdateUI();
  // The flag pairs one subscription with one removal, so a repeated call cannot register the
  // handlers twice.
  if (!subscribed_) {
    TheEventManager::OnLoginSuccess.Subscribe(this, &Setting::HandleUpdateUI);
    TheEventManager::OnLoginFail.Subscribe(this, &Setting::HandleUpdateUI);
  }
  subscribed_ = true;
}

void Setting::OnDisable() {
  // The events were given this, so the handlers come off here and a login result no longer reaches
  // a disabled pop-up. The next OnEnable catches up by redrawing.
  if (subscribed_) {
    TheEventManager::OnLoginSuccess.Unsubscribe(this, &Setting::HandleUpdateUI);
    TheEventManager::OnLoginFail.Unsubscribe(this, &Setting::HandleUpdateUI);
  }
  subscribed_ = false;
}

void Setting::HandleUpdateUI() {
  TheAudioManager* audio = TheAudioManager::GetInstance();
  TheDataManager* dm = TheDataManager::GetInstance();
  // Swaps the sprite on the button's own image; a missing button or one without a UIImage is left
  // out.
  auto show = [this](const eng::Ref<eng::UIButton>& b, bool on) {
    if (b)
      if (auto* image = b->gameObject().GetComponent<eng::UIImage>())
        image->sprite = on ? sprOnButton : sprOffButton;
  };
  // The stored flag means muted while the switch shows sound on, hence the negation. Without an
  // audio manager these two show on, whereas vibration shows off without player data.
  show(buMusic, !(audio && audio->MUSIC.Mute()));
  show(buSound, !(audio && audio->SOUND.Mute()));
  show(buVibration, dm && dm->PLAYER_DATA.isVibration);
  const TheGooglePlayServices* g = TheGooglePlayServices::GetInstance();
  const bool signedIn = g && g->isConnectedToGooglePlayServices;
  // This sets the look by sign-in state. SetButton does not test the sign-in itself: it calls the
  // games service whenever that exists.
  MenuKit::Tint(buArchievement.get(), signedIn);
  MenuKit::Tint(buTopScore.get(), signedIn);
}

void Setting::SetButton(eng::UIButton* _bu) {
  // Needed before the comparisons below: is() compares raw pointers, so a null _bu would match the
  // first empty reference and trigger that button's action.
  if (!_bu) return;
  auto is = [_bu](const eng::Ref<eng::UIButton>& b) { return b.get() == _bu; };
  TheAudioManager* audio = TheAudioManager::GetInstance();
  TheDataManager* dm = TheDataManager::GetInstance();
  TheUIManager* ui = TheUIManager::GetInstance();
  TheGooglePlayServices* games = TheGooglePlayServices::GetInstance();
  if (is(buMusic)) {
    // Mute() reads the flag and Mute(bool) writes it, so this inverts the current value. The
    // redraw follows the write, since HandleUpdateUI reads the flag back.
    if (audio) audio->MUSIC.Mute(!audio->MUSIC.Mute());
    HandleUpdateUI();
  } else if (is(buSound)) {
    if (audio) audio->SOUND.Mute(!audio->SOUND.Mute());
    HandleUpdateUI();
  } else if (is(buVibration)) {
    if (dm) dm->PLAYER_DATA.isVibration = !dm->PLAYER_DATA.isVibration;
    HandleUpdateUI();
  } else if (is(buFacebook)) {
    Open(&InfoGame::strFacebook);
  } else if (is(buLikeUs)) {
    // Opens the same link as the last yes in RateUs, but without its questions and without setting
    // the "like" preference.
    Open(&InfoGame::strLinkLike);
  } else if (is(buPrivacyPolicy)) {
    Open(&InfoGame::strPricavyPolicyLink);
  } else if (is(buAboutUs)) {
    if (ui) ui->Show(TheUIManager::POP_UP::about_us);
  } else if (is(buBusReport)) {
    if (ui) ui->SentEmail();
  } else if (is(buHowToPlay)) {
    if (ui) ui->Show(TheUIManager::POP_UP::tutorial);
  } else if (is(buArchievement)) {
    if (games) games->ShowingAchievementsUI();
  } else if (is(buTopScore)) {
    if (games) games->ShowingLeaderboardI();
  } else if (!is(buBuShare)) {
    // A button that matches none of the references leaves here, with no save and no click sound.
    return;
  }
  // A switch is kept at once, so it holds even if the app is closed without a goodbye.
  if ((is(buMusic) || is(buSound) || is(buVibration)) && dm) dm->SaveHard();
  MenuKit::PlayClick();
}

Popup* Setting::Build(eng::GameObject& root) {
  auto [popup, frame] =
      PopupFrame::Create<Setting>(root, TheUIManager::POP_UP::setting, "SETTINGS", {1500, 900});
  eng::GameObject* content = frame.content;

  // Left: the three switches.
  eng::GameObject* switches = UiLayout::Object(
      "Switches", content,
      {.anchorMin = {0, 0}, .anchorMax = {0.45f, 1}, .position = {}, .size = {-40, -60}});
  // The last entry is the address of the popup field that receives the button, so the loop fills
  // three different members with one assignment. All three are built with the "on" picture;
  // HandleUpdateUI puts in the one that fits the state.
  const std::tuple<const char*, const char*, const char*, eng::Ref<eng::UIButton>*> rows[] = {
      {"MUSIC", "ui/music_on.svg", "buMusic", &popup->buMusic},
      {"SOUND", "ui/sound_on.svg", "buSound", &popup->buSound},
      {"VIBRATION", "ui/vibration.svg", "buVibration", &popup->buVibration}};
  // Rows spread over the height, each caption in one size with room before its switch.
  for (int i = 0; i < 3; ++i) {
    auto [caption, icon, name, field] = rows[i];
    // Gives -100, -295 and -490. With rows 150 high, a step of 195 leaves 45 between them.
    const float y = -100 - float(i) * 195;
    eng::UIImage* row = UiLayout::Panel(
        std::string("row") + caption, switches,
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .position = {0, y}, .size = {0, 150}},
        UiLayout::kPanel);
    // The panel is a background, so it stays out of pointer hits and leaves them to the switch.
    row->raycastTarget = false;
    UiLayout::Image("imaIcon", &row->gameObject(), UiLayout::At({0, 0.5f}, {80, 0}, {104, 104}),
                    {icon});
    eng::UIText* t = UiLayout::Text("txtName", &row->gameObject(),
                                    {.anchorMin = {0, 0.5f},
                                     .anchorMax = {0, 0.5f},
                                     .position = {150, 0},
                                     .size = {290, 70},
                                     .pivot = {0, 0.5f}},
                                    caption, 40);
    t->alignment = eng::UIText::HAlign::left;
    *field = MenuKit::IconButton(name, &row->gameObject(),
                                 {.anchorMin = {1, 0.5f},
                                  .anchorMax = {1, 0.5f},
                                  .position = {-14, 0},
                                  .size = {136, 136},
                                  .pivot = {1, 0.5f}},
                                 {"ui/switch_on.svg"});
  }

  // Right: links and screens, two to a row, their labels in one size; the games-service
  // buttons under them with captions, as on the main menu.
  eng::GameObject* links = UiLayout::Object(
      "Links", content,
      {.anchorMin = {0.45f, 0}, .anchorMax = {1, 1}, .position = {}, .size = {-40, -60}});
  // As with the switches, the fourth entry says where the button is stored. The order of the
  // entries sets their place in the grid, left to right and then down.
  const std::tuple<const char*, const char*, const char*, eng::Ref<eng::UIButton>*, eng::Color>
      buttons[] = {
          {"HOW TO PLAY", "ui/play.svg", "buHowToPlay", &popup->buHowToPlay,
           MenuKit::kOrangeButton},
          {"ABOUT US", "ui/logo.svg", "buAboutUs", &popup->buAboutUs, UiLayout::kButton},
          {"RATE US", "ui/star_yellow.svg", "buLikeUs", &popup->buLikeUs, UiLayout::kButton},
          {"FACEBOOK", "ui/units.svg", "buFacebook", &popup->buFacebook, MenuKit::kBlueButton},
          {"SHARE", "ui/gift.svg", "buBuShare", &popup->buBuShare, MenuKit::kBlueButton},
          {"PRIVACY", "ui/lock.svg", "buPrivacyPolicy", &popup->buPrivacyPolicy, UiLayout::kPanel},
          {"REPORT BUG", "ui/mail.svg", "buBusReport", &popup->buBusReport, UiLayout::kPanel},
      };
  for (int i = 0; i < int(std::size(buttons)); ++i) {
    auto [caption, icon, name, field, colour] = buttons[i];
    // Even indices go left and odd ones right, and i / 2 drops the remainder: i = 5 gives x = 182
    // and y = -70 - 2 * 140 = -350. The seventh entry, i = 6, stands alone on the left at y =
    // -490.
    const float x = i % 2 == 0 ? -182.f : 182.f, y = -70 - float(i / 2) * 140;
    *field = MenuKit::Button(name, links, UiLayout::At({0.5f, 1}, {x, y}, {350, 112}), caption,
                             {icon}, colour);
    if (eng::UIText* label = MenuKit::Label(field->get())) {
      // With bestFit off the size stays at 34, so long and short captions match.
      label->fontSize = 34;
      label->bestFit = false;
    }
  }
  // These two stand in the free right half of the last row, beside REPORT BUG. An eighth entry in
  // buttons would land at x = 182, y = -490, on top of them.
  popup->buArchievement =
      MenuKit::HubButton("buArchievement", links, UiLayout::At({0.5f, 1}, {96, -500}, {112, 112}),
                         {"ui/achievement.svg"}, "AWARDS", UiLayout::kPanel);
  popup->buTopScore =
      MenuKit::HubButton("buTopScore", links, UiLayout::At({0.5f, 1}, {268, -500}, {112, 112}),
                         {"ui/leaderboard.svg"}, "TOP SCORE", UiLayout::kPanel);
  // The word alone is a filler until Start writes the text with the device's version string.
  popup->txtVersion =
      UiLayout::Text("txtVersion", content, UiLayout::At({0.5f, 0}, {0, 36}, {600, 44}), "version",
                     30, UiLayout::kText, false);
  return popup;
}

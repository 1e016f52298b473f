/*
 * Runs a two-step question dialogue in one pop-up: eTyle picks the page, Redraw writes that page's
 * texts, and the two button handlers either move eTyle on or close the pop-up. The first question
 * branches, a yes to the store rating and a no to the feedback request, and an answer to the
 * second question ends the dialogue. Build lays out the objects with stand-by captions, which
 * OnEnable overwrites with the first page's.
 */
#include "screens/RateUs.h"

#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

namespace {
void Close() {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Hide(TheUIManager::POP_UP::rate_us, 0);
}
}  // namespace

void RateUs::OnEnable() {
  // Enabling starts again from the first question, even if the pop-up was last left on the second
  // page.
  eTyle = TYLE::EnjoyingThisGame;
  Redraw();
}

void RateUs::Start() {
  Popup::Start();
  if (eng::UIButton* b = buYes.get()) b->onClick.Add([this] { Yes(); });
  if (eng::UIButton* b = buNo.get()) b->onClick.Add([this] { No(); });
}

void RateUs::Redraw() {
  struct Page {
    const char* content;
    const char* yes;
    const char* no;
  };
  static constexpr Page kPages[] = {
      {"Enjoying this game?", "YES", "NO REALLY"},
      {"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"},
      {"How about a rating on store, then?", "OK, SURE", "NO, THANKS"}};
  // The enum value is the index, so kPages must keep the order of TYLE: HowAboutARating is 2 and
  // picks the store question.
  const Page& p = kPages[int(eTyle)];
  if (eng::UIText* t = txtContent.get()) t->text = p.content;
  if (eng::UIText* t = MenuKit::Label(buYes.get())) t->text = p.yes;
  if (eng::UIText* t = MenuKit::Label(buNo.get())) t->text = p.no;
}

void RateUs::Yes() {
  MenuKit::PlayClick();
  TheUIManager* ui = TheUIManager::GetInstance();
  switch (eTyle) {
    case TYLE::EnjoyingThisGame:
      eTyle = TYLE::HowAboutARating;
      Redraw();
      break;
    case TYLE::WouldYouMindGivingUsSomeFeedback:
      if (ui) ui->SentEmail();
      Close();
      break;
    case TYLE::HowAboutARating: {
      // The answer is stored before the link is tried, so it is kept even when there is no current
      // info or UI manager and nothing opens.
      eng::Preferences::SetString("like", "done");
      eng::Preferences::Save();
      const TheDataManager* dm = TheDataManager::GetInstance();
      if (const InfoGame* info = dm ? dm->INFO_GAME_MANAGER.CURRENT() : nullptr; info && ui)
        ui->OpenLink(info->strLinkLike);
      Close();
      break;
    }
  }
}

void RateUs::No() {
  MenuKit::PlayClick();
  MenuKit::PlayBack();
  if (eTyle == TYLE::EnjoyingThisGame) {
    eTyle = TYLE::WouldYouMindGivingUsSomeFeedback;
    Redraw();
  } else {
    Close();
  }
}

Popup* RateUs::Build(eng::GameObject& root) {
  auto [popup, frame] = PopupFrame::Create<RateUs>(root, TheUIManager::POP_UP::rate_us, "RATE US",
                                                   {1100, 640}, false);
  eng::GameObject* content = frame.content;
  UiLayout::Image("imaStars", content, UiLayout::At({0.5f, 1}, {0, -80}, {120, 120}),
                  {"ui/star_yellow.svg"});
  popup->txtContent = UiLayout::Text("txtContent", content,
                                     UiLayout::At({0.5f, 0.5f}, {0, 10}, {960, 130}), "", 52);
  popup->buYes =
      MenuKit::Button("buYes", content, UiLayout::At({0.5f, 0}, {-240, 100}, {420, 120}), "YES");
  popup->buNo = MenuKit::Button("buNo", content, UiLayout::At({0.5f, 0}, {240, 100}, {420, 120}),
                                "NO REALLY", {}, UiLayout::kPanel);
  return popup;
}

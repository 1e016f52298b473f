/*
 * Shows the game's contact details and wires the popup's buttons to links, e-mail and the reset
 * question. Build creates the widgets, with both contact labels empty, and stores references to
 * them; Start then fills in the platform record and attaches the click handlers through those
 * references, so the references must be set before it runs.
 */
#include "screens/AboutUs.h"

#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "screens/Note.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

void AboutUs::Start() {
  Popup::Start();
  const TheDataManager* dm = TheDataManager::GetInstance();
  const InfoGame* info = dm ? dm->INFO_GAME_MANAGER.CURRENT() : nullptr;
  // Without a record the labels stay empty and the logo keeps the picture given in Build, as it
  // also does when the record names no logo.
  if (info) {
    if (eng::UIText* t = txtWebAddress.get()) t->text = info->strWebsite;
    if (eng::UIText* t = txtEmailContact.get()) t->text = "Email: " + info->strEmailUser;
    if (eng::UIImage* i = imaLogo.get(); i && !info->sprLogoPNG.empty())
      i->sprite = info->sprLogoPNG;
  }
  // Makes a click handler for one link field of the record. The field pointer is captured by value
  // because the handler outlives this call, and the record is looked up again at each click, so
  // the link comes from whatever is current then. With no record the click still sounds but opens
  // nothing.
  auto link = [](std::string InfoGame::*field) {
    return [field] {
      MenuKit::PlayClick();
      const TheDataManager* d = TheDataManager::GetInstance();
      const InfoGame* i = d ? d->INFO_GAME_MANAGER.CURRENT() : nullptr;
      if (TheUIManager* ui = TheUIManager::GetInstance(); ui && i) ui->OpenLink(i->*field);
    };
  };
  if (eng::UIButton* b = buMoreGame.get()) b->onClick.Add(link(&InfoGame::strLinkMoreGame));
  if (eng::UIButton* b = buLikeUs.get()) b->onClick.Add(link(&InfoGame::strLinkLike));
  if (eng::UIButton* b = buContact.get())
    b->onClick.Add([] {
      MenuKit::PlayClick();
      if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SentEmail();
    });
  if (eng::UIButton* b = buResetGame.get())
    b->onClick.Add([] {
      MenuKit::PlayClick();
      Note::Open(Note::NOTE::reset_game);
    });
}

Popup* AboutUs::Build(eng::GameObject& root) {
  auto [popup, frame] =
      PopupFrame::Create<AboutUs>(root, TheUIManager::POP_UP::about_us, "ABOUT US", {1200, 860});
  eng::GameObject* content = frame.content;
  popup->imaLogo = UiLayout::Image("imaLogo", content,
                                   UiLayout::At({0.5f, 1}, {0, -150}, {440, 220}), {"ui/logo.svg"});
  popup->txtWebAddress =
      UiLayout::Text("txtWebAddress", content, UiLayout::At({0.5f, 1}, {0, -310}, {1000, 60}), "",
                     40, UiLayout::kTitle);
  popup->txtEmailContact =
      UiLayout::Text("txtEmailContact", content, UiLayout::At({0.5f, 1}, {0, -375}, {1000, 56}), "",
                     36, UiLayout::kText, false);
  // The four buttons form a grid hung from the bottom anchor: columns 540 apart with a width of
  // 480 leave a gap of 60, and rows 150 apart with a height of 110 leave 40.
  popup->buContact =
      MenuKit::Button("buContact", content, UiLayout::At({0.5f, 0}, {-270, 250}, {480, 110}),
                      "CONTACT", {"ui/mail.svg"});
  popup->buMoreGame =
      MenuKit::Button("buMoreGame", content, UiLayout::At({0.5f, 0}, {270, 250}, {480, 110}),
                      "MORE GAMES", {"ui/play.svg"}, MenuKit::kBlueButton);
  popup->buLikeUs =
      MenuKit::Button("buLikeUs", content, UiLayout::At({0.5f, 0}, {-270, 100}, {480, 110}),
                      "RATE US", {"ui/star_yellow.svg"}, MenuKit::kBlueButton);
  popup->buResetGame =
      MenuKit::Button("buResetGame", content, UiLayout::At({0.5f, 0}, {270, 100}, {480, 110}),
                      "RESET GAME", {"ui/close.svg"}, UiLayout::kButtonClose);
  return popup;
}

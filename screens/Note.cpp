/*
 * Shows a question or message in a popup and carries out what its OK button means. Open brings the
 * popup up through TheUIManager and fills it by kind, and ClickOK later acts on the kind kept in
 * eCurrentNote. The overload of ShowContent that takes free text hides OK, so such a message can
 * only be closed.
 */
#include "screens/Note.h"

#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "screens/Shop.h"
#include "ui/PopupFrame.h"
#include "ui/TheUIManager.h"

// The views point at string literals, so they stay valid for good. A kind without a case gives an
// empty view, which ShowContent treats as having no text.
std::string_view Note::Text(NOTE _content) {
  switch (_content) {
    case NOTE::not_enought_gem:
      return "You don't have enough gems. Do you want more gems?";
    case NOTE::not_enought_gold:
      return "You don't have enough golds. Do you want more golds?";
    case NOTE::not_enought_energy:
      return "You don't have enough energy. Do you want more energy?";
    case NOTE::not_enuoght_star_to_unlock_level:
      return "You need 3 stars of previous level to open this!";
    case NOTE::reset_game:
      return "You will lost all data. Are you sure?";
  }
  return {};
}

void Note::Open(NOTE _content) {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::note);
  if (Note* n = Instance.get()) n->ShowContent(_content);
}

void Note::Awake() {
  // The first Note keeps the place; a later one stops here and registers no state.
  if (Instance) return;
  Instance = this;
  // Holds a Ref in place of a bare this, so the state can test whether the note still exists. A
  // missing or inactive note reports null.
  eng::Automation::AddState("note", [self = eng::Ref<Note>(this)]() -> nlohmann::json {
    if (!self || !self->gameObject().activeInHierarchy()) return nullptr;
    return {{"content", self->txtContent ? self->txtContent->text : ""},
            {"note", eng::EnumName(self->eCurrentNote)},
            {"ok", self->buOK && self->buOK->gameObject().activeSelf()}};
  });
}

void Note::OnDestroy() {
  // Only the registered Note may remove the state; another one going away must leave it in place.
  if (Instance.get() == this) eng::Automation::RemoveState("note");
}

void Note::Start() {
  Popup::Start();
  if (eng::UIButton* ok = buOK.get()) ok->onClick.Add([this] { ClickOK(); });
}

void Note::ShowContent(NOTE _content) {
  eCurrentNote = _content;
  const std::string_view text = Text(_content);
  // Set on each call, because the free-text overload may have hidden the button before.
  if (eng::UIButton* ok = buOK.get()) ok->gameObject().SetActive(true);
  if (eng::UIButton* back = buBack.get()) back->gameObject().SetActive(!text.empty());
  if (!text.empty())
    if (eng::UIText* t = txtContent.get()) t->text = std::string(text);
}

// Leaves eCurrentNote at the last kind, so the automation state still names that one beside the
// new text.
void Note::ShowContent(std::string_view _content) {
  if (eng::UIButton* back = buBack.get()) back->gameObject().SetActive(true);
  if (eng::UIButton* ok = buOK.get()) ok->gameObject().SetActive(false);
  if (eng::UIText* t = txtContent.get()) t->text = std::string(_content);
}

void Note::ClickOK() {
  TheUIManager* ui = TheUIManager::GetInstance();
  switch (eCurrentNote) {
    case NOTE::not_enought_gem:
    case NOTE::not_enought_energy:
    case NOTE::not_enought_gold:
      if (ui) ui->Hide(TheUIManager::POP_UP::note, 0);
      // Only missing gold leads to the gold page; missing gems and missing energy both open the
      // gem page.
      Shop::Open(eCurrentNote == NOTE::not_enought_gold ? Shop::GOLD : Shop::GEM);
      break;
    case NOTE::not_enuoght_star_to_unlock_level:
      if (ui) ui->Hide(TheUIManager::POP_UP::note, 0);
      break;
    case NOTE::reset_game:
      // Unlike the other cases, this one does not hide the note itself.
      if (TheDataManager* dm = TheDataManager::GetInstance()) dm->ResetAllData();
      break;
  }
  MenuKit::PlayClick();
}

Popup* Note::Build(eng::GameObject& root) {
  auto [popup, frame] =
      PopupFrame::Create<Note>(root, TheUIManager::POP_UP::note, "NOTE", {1160, 600});
  // The anchors keep the text in the upper 65 % of the content, above the OK button at the bottom.
  eng::UIText* text = UiLayout::Text(
      "txtContent", frame.content,
      {.anchorMin = {0, 0.35f}, .anchorMax = {1, 1}, .position = {}, .size = {-80, -40}}, "", 44);
  text->bestFit = true;
  popup->txtContent = text;
  popup->buOK = MenuKit::Button(
      "buOK", frame.content, UiLayout::At({0.5f, 0}, {0, 100}, {360, 120}), "OK", {"ui/tick.svg"});
  return popup;
}

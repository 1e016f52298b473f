/*
 * Switches a pop-up on and off and routes its close button through TheUIManager, which also keeps
 * the showing list and events up to date.
 */
#include "ui/Popup.h"

#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"

void Popup::Active(bool _active) {
  gameObject().SetActive(_active);
}

void Popup::SetButton(eng::UIButton* _bu) {
  if (!_bu || _bu != buBack.get()) return;
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Hide(ePopup, 0);
  if (PlayBackSound) PlayBackSound();
}

void Popup::Start() {
  if (eng::UIButton* back = buBack.get()) back->onClick.Add([this, back] { SetButton(back); });
}

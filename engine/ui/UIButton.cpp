/*
 * Holds a button's pressed and interactable state and recolours the target graphic through
 * ApplyTint whenever a method sets either; Click only runs the listeners.
 */
#include "engine/ui/UIButton.h"

#include "engine/GameObject.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

void UIButton::OnEnable() {
  ApplyTint();
}

void UIButton::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void UIButton::interactable(bool value) {
  interactable_ = value;
  // Without this, a button disabled in mid-press would still look pressed once made interactable
  // again.
  if (!value) pressed_ = false;
  ApplyTint();
}

bool UIButton::Click() {
  if (!isActiveAndEnabled() || !interactable_) return false;
  onClick.Invoke();
  return true;
}

void UIButton::Press() {
  if (!interactable_) return;
  pressed_ = true;
  ApplyTint();
}

void UIButton::Release() {
  pressed_ = false;
  ApplyTint();
}

void UIButton::ApplyTint() {
  UIGraphic* g = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<UIGraphic>();
  if (g) g->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace eng

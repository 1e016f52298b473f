/*
 * Turns the button's held state and the dimmed flag into one tint for its graphics and a scale for
 * its transform, rewritten by Update from the references Awake gathered.
 */
#include "screens/ButtonLook.h"

#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"

ButtonLook& ButtonLook::Of(eng::UIButton& b) {
  if (ButtonLook* look = b.gameObject().GetComponent<ButtonLook>()) return *look;
  return *b.gameObject().AddComponent<ButtonLook>();
}

void ButtonLook::Awake() {
  button_ = gameObject().GetComponent<eng::UIButton>();
  if (eng::UIButton* b = button_.get()) b->normalColor = b->pressedColor = eng::Color::White();
  // Gathered once: a graphic added to the button after this is never tinted here.
  std::vector<eng::UIGraphic*> all;
  gameObject().GetComponentsInChildren(all, true);
  for (eng::UIGraphic* g : all) graphics_.emplace_back(g);
}

void ButtonLook::Update() {
  eng::UIButton* b = button_.get();
  const bool pressed = b && b->pressed();
  // Every frame: the button's own tint (on activation, press and release) would undo it.
  const eng::Color tint =
      (dimmed ? kDimmed : eng::Color::White()) * (pressed ? kPressed : eng::Color::White());
  for (auto& g : graphics_)
    if (eng::UIGraphic* graphic = g.get()) graphic->tint = tint;
  // Overwrites the scale each frame, so a scale set elsewhere on this object does not last.
  const float s = pressed ? kPressedScale : 1;
  transform().localScale({s, s, 1});
}

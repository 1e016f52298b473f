/*
 * Restarts the entrance each time the pop-up is enabled, then advances it until kDuration.
 */
#include "ui/PopupEaseIn.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"

void PopupEaseIn::OnEnable() {
  t_ = 0;
  Apply();
}

void PopupEaseIn::Update() {
  if (t_ >= kDuration) return;
  t_ = std::min(kDuration, t_ + eng::Time::unscaledDeltaTime());
  Apply();
}

void PopupEaseIn::Apply() {
  const float x = t_ / kDuration;
  // Halfway, x = 0.5 gives ease 0.875 and a scale of 0.88 + 0.12 * 0.875 = 0.985.
  const float ease = 1 - (1 - x) * (1 - x) * (1 - x);  // fast start, soft landing
  const float s = kStartScale + (1 - kStartScale) * ease;
  transform().localScale({s, s, 1});
  if (eng::UIImage* b = backdrop.get())
    b->color = backdropColour.withAlpha(backdropColour.a * ease);
}

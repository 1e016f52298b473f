/*
 * Restarts a full-strength flash on every enable, fades it by unscaled time and deactivates its
 * own object at the end.
 */
#include "battle/flow/BloodOverlay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"

void BloodOverlay::OnEnable() {
  elapsed_ = 0;
  Apply();
}

void BloodOverlay::Update() {
  elapsed_ += eng::Time::unscaledDeltaTime();
  if (elapsed_ >= fDuration) {
    gameObject().SetActive(false);
    return;
  }
  Apply();
}

void BloodOverlay::Apply() {
  eng::UIImage* image = gameObject().GetComponent<eng::UIImage>();
  if (!image) return;
  // Quick to full strength, then an ease-out fade.
  const float t = std::clamp(elapsed_ / fDuration, 0.0f, 1.0f);
  const float left = 1 - t;
  // With the defaults, at 0.4 s left is 0.5 and the opacity 0.85 * 0.25, about 0.21.
  image->color.a = fPeak * left * left;
}

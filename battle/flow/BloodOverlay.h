#pragma once
#include "engine/Component.h"

// The red flash over the battle when a heart is lost: fades out in real time once shown,
// so a pause that follows the loss does not leave it on screen, then hides itself.
class BloodOverlay : public eng::Component {
 public:
  float fDuration = 0.8f;  // seconds from full red to gone
  float fPeak = 0.85f;     // opacity when shown

  template <class V>
  void Fields(V& v) {
    v("fDuration", fDuration, {.min = 0.01f});
    v("fPeak", fPeak, {.min = 0, .max = 1});
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float elapsed_ = 0;
};

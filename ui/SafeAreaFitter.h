#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class RectTransform;
}

// Keeps a full-screen UI rectangle inside the screen's safe area (away from a display
// cut-out), with an optional black strip for the cut-out along the left edge.
class SafeAreaFitter : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> rectBlackImageofHead;

 protected:
  void Awake() override;
};

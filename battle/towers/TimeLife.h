#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace eng {
class GameObject;
}

// Ends its object a set time of game time after each activation. Pooled effects use ACTIVE:
// deactivating returns them to their pool.
class TimeLife : public eng::Component {
 public:
  enum class ACTIVE : int32_t { DESTROY, ACTIVE };

  ACTIVE eActive = ACTIVE::ACTIVE;
  float fTimelife = 1;
  float fCountTime = 0;                      // seconds left
  eng::GameObject* objGameobject = nullptr;  // its own, cached on creation

  template <class V>
  void Fields(V& v) {
    v("eActive", eActive);
    v("fTimelife", fTimelife, {.min = 0});
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

template <>
struct eng::EnumNames<TimeLife::ACTIVE> {
  static constexpr std::string_view names[] = {"DESTROY", "ACTIVE"};
};

#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// A battle object that touch input can recognise: its authored identifier ("bg",
// "road_button", "tower", "tower_pos") tells the input what was touched.
class TheObject : public eng::Component {
 public:
  eng::Transform* thisTran = nullptr;       // its own, cached on creation
  eng::GameObject* objGameoject = nullptr;  // its own, cached on creation
  std::string strObjectID;

  template <class V>
  void Fields(V& v) {
    v("strObjectID", strObjectID);
  }

  const std::string& strID() const { return strObjectID; }
  eng::Vec2 POS() const;
  void POS(eng::Vec2 value);  // battle positions keep z at 0

 protected:
  void Awake() override;
};

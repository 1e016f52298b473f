#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The welcome gift of gold, gems and energy, shown until it is claimed once.
class ShowGift : public Popup {
 public:
  static inline eng::Ref<ShowGift> Instace;
  eng::Ref<eng::UIText> txtGold, txtGem, txtEnergy;
  eng::Ref<eng::UIButton> buClaim;
  eng::Ref<eng::GameObject> objGold, objGem, objEnergy;
  eng::Ref<eng::GameObject> objRays;  // turn behind the gift

  static Popup* Build(eng::GameObject& root);
  void Claim();
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine ieAnimation();
};

#pragma once
#include <array>

#include "core/TheEnumManager.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// The result pop-up of a won battle: pays the mode's gifts and records the stars at once,
// then reveals stars and gifts one by one in real time, and offers a video that doubles
// the gifts.
class Victory : public Popup {
 public:
  using STAR = TheEnumManager::STAR;

  // The first victory pop-up created; the ad wrapper pays the doubled gift through it.
  static inline eng::Ref<Victory> instance;

  // Fills of the watch-ad button: a video is ready, or not (or the gift is taken).
  static constexpr eng::Color kReady = eng::Color::Rgb(214, 128, 40);
  static constexpr eng::Color kGrey = eng::Color::Rgb(110, 110, 106);

  eng::Ref<eng::UIButton> buWatchAd, buShop, buContinue;
  eng::Ref<eng::UIText> txtGiftGem, txtGiftGold, txtWrench;
  std::array<eng::Ref<eng::UIImage>, 3> ARRAY_BLACK_STAR;
  std::array<eng::Ref<eng::UIImage>, 3> ARRAY_STAR;
  std::array<eng::Ref<eng::GameObject>, 3> ARRAY_GIFT_TRACKS;  // gem, gold, energy
  eng::Ref<eng::GameObject> tranRay1, tranRay2;
  eng::Ref<eng::GameObject> objGroupIcon;
  int iStar = 0;
  int iCurrentLevel = 0;
  int iGiftGem = 0, iGiftGold = 0, iGiftEnergy = 0;
  bool isX2Gift = false;
  eng::Vec3 vRatation;

  STAR eCurrentStar() const;

  static Popup* Build(eng::GameObject& root);
  // Pays the gifts a second time, once per victory.
  void Getx2Gift();
  void SetButton(eng::UIButton* _bu);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  eng::Routine IeVictory();
  void ColourWatchAd(bool _ready);
};

#pragma once
#include <cstdint>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class UIImage;
class UIText;
}  // namespace eng

// The full-screen black fade behind which scenes change. Alphas move by a fixed step
// per frame, so a fade takes a known number of frames.
class Loading : public Popup {
 public:
  enum class SPEED : int32_t { fast, normal, slow };

  static inline eng::Ref<Loading> Instance;  // the first one created

  static constexpr float fSpeedFast = 0.03f;
  static constexpr float fSpeedNormal = 0.02f;
  static constexpr float fSpeedSlow = 0.01f;
  float fSpeed = 0;
  eng::Ref<eng::UIImage> imaLoading;
  eng::Ref<eng::UIText> txtLoading;
  eng::Color cloBlack = eng::Color::Black();
  eng::Color cloWhite = eng::Color::White();
  bool bFadeIn = true;
  bool isLoading = true;

  bool IS_LOADING() const { return isLoading; }
  void IS_LOADING(bool value) { isLoading = value; }

  // Starts a fade to black (_fadein) or back to the scene.
  void Show(bool _fadein, SPEED _speed);

  // The loading pop-up's objects under root: the backdrop "imaLoading" and the caption
  // "txtLoading".
  static Loading* Build(eng::GameObject& root);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyColours();
};

template <>
struct eng::EnumNames<Loading::SPEED> {
  static constexpr std::string_view names[] = {"fast", "normal", "slow"};
};

/*
 * Runs the black loading fade by moving two alphas one step per Update and copying them to the
 * backdrop and caption. Show picks direction and step and raises isLoading; Update lowers it once
 * the black alpha passes its end, which is what a scene change waits for.
 */
#include "ui/Loading.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

void Loading::Awake() {
  if (!Instance) Instance = this;
}

void Loading::Show(bool _fadein, SPEED _speed) {
  isLoading = true;
  switch (_speed) {
    case SPEED::slow:
      fSpeed = fSpeedSlow;
      break;
    case SPEED::normal:
      fSpeed = fSpeedNormal;
      break;
    case SPEED::fast:
      fSpeed = fSpeedFast;
      break;
  }
  bFadeIn = _fadein;
  // Colours the backdrop at once, so no frame shows the previous fade's end. From 0.001 at the
  // fast step of 0.03, the alpha passes 1 on the 34th update.
  cloBlack.a = _fadein ? 0.001f : 1;
  if (eng::UIImage* ima = imaLoading.get()) ima->color = cloBlack;
}

void Loading::Update() {
  if (bFadeIn) {
    cloBlack.a += fSpeed;
    cloWhite.a += fSpeed;
    if (cloBlack.a > 1) isLoading = false;
  } else {
    cloBlack.a -= fSpeed;
    cloWhite.a -= fSpeed;
    if (cloBlack.a <= 0) isLoading = false;
  }
  ApplyColours();
}

void Loading::ApplyColours() {
  // The working alphas run on past the ends; what is drawn stops at them.
  auto shown = [](eng::Color c) { return c.withAlpha(std::clamp(c.a, 0.f, 1.f)); };
  // Either reference may be empty, and then that part is skipped.
  if (eng::UIImage* ima = imaLoading.get()) ima->color = shown(cloBlack);
  if (eng::UIText* txt = txtLoading.get()) txt->color = shown(cloWhite);
}

Loading* Loading::Build(eng::GameObject& root) {
  auto* loading = root.AddComponent<Loading>();
  eng::UIImage* backdrop = UiLayout::Backdrop(&root, eng::Color::Black());
  backdrop->gameObject().name = "imaLoading";
  loading->imaLoading = backdrop;
  loading->txtLoading = UiLayout::Text(
      "txtLoading", &root,
      {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 140}, .size = {900, 110}},
      "LOADING...", 64, UiLayout::kTitle);
  return loading;
}

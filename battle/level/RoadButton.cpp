/*
 * Shows a wave's announcement on a road and launches that wave when its countdown ends. CountTime
 * chooses between the skull and the countdown, and Update runs the seconds down and calls Load on
 * the stored wave. A negative fCountTime means that nothing is being counted.
 */
#include "battle/level/RoadButton.h"

#include <string>

#include "data/TheLevelConfig.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(RoadButton)

eng::TextLabel* RoadButton::TEXT() const {
  eng::GameObject* obj = txtCount.object ? txtCount.object : &gameObject();
  return obj->GetComponent<eng::TextLabel>();
}

eng::SpriteRenderer* RoadButton::RENDERER() const {
  eng::GameObject* obj = sprRenderder.object ? sprRenderder.object : &gameObject();
  return obj->GetComponent<eng::SpriteRenderer>();
}

void RoadButton::CountTime(TheLevel::Wave* _currenWave) {
  CURRENT_WAVE = _currenWave;
  eng::SpriteRenderer* renderer = RENDERER();
  if (!_currenWave || _currenWave->isFirstWave()) {
    // A reused button must not keep counting an older wave's seconds.
    fCountTime = -1;
    if (eng::TextLabel* text = TEXT()) text->text.clear();
    if (renderer) renderer->sprite = sprSkull;
    return;
  }
  fCountTime = float(TheLevelConfig::Current().iTIME_COUNTDOWN_TO_LOAD_WAVE());
  // Written here as well, so a reused button does not show old text until its next Update.
  SetTimeText(fCountTime);
  if (renderer) renderer->sprite = sprText;
}

void RoadButton::SetTimeText(float _time) {
  if (eng::TextLabel* text = TEXT()) text->text = std::to_string(int(_time));
}

void RoadButton::Update() {
  if (fCountTime < 0) return;
  fCountTime -= eng::Time::deltaTime();
  SetTimeText(fCountTime);
  if (fCountTime <= 0) {
    // Reset before the launch, so one countdown loads its wave only once.
    fCountTime = -1;
    if (CURRENT_WAVE) CURRENT_WAVE->Load();
    // Load returns early when the player has no hearts left, so the button hides itself here in
    // either case.
    gameObject().SetActive(false);
  }
}

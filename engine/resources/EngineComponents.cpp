/*
 * Instantiates the registration of each engine component, which is why the full component headers
 * are needed here and not in the files that call Register. The calls name the classes directly, so
 * any binary that links this function also gets their code. Each class must derive from Component
 * and declare its fields, or the build stops.
 */
#include "engine/resources/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace eng {

// The strings are what content files write in "type", so changing one breaks the templates that
// use it. Order does not matter, since the names are all different.
void EngineComponents::Register() {
  ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Add<LineRenderer>("LineRenderer");
  ComponentRegistry::Add<ParticleEmitter>("ParticleEmitter");
  ComponentRegistry::Add<Animator>("Animator");
  ComponentRegistry::Add<TextLabel>("TextLabel");
  ComponentRegistry::Add<Camera>("Camera");
  ComponentRegistry::Add<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Add<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Add<AudioSource>("AudioSource");
  ComponentRegistry::Add<Canvas>("Canvas");
  ComponentRegistry::Add<RectTransform>("RectTransform");
  ComponentRegistry::Add<ScrollView>("ScrollView");
  ComponentRegistry::Add<UIButton>("UIButton");
  ComponentRegistry::Add<UIImage>("UIImage");
  ComponentRegistry::Add<UIText>("UIText");
}

}  // namespace eng

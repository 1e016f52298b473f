/*
 * Carries out a power-up where it is dropped, then does the bookkeeping common to all kinds.
 * Freeze, hell fire and more heart act through an event that listeners such as Tower answer, while
 * the big bomb is an object that posts its own event when it goes off. Install makes this
 * reachable from the catalog.
 */
#include "battle/towers/PowerUpEffects.h"

#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/shared/Vibration.h"
#include "battle/towers/BigBomb.h"
#include "battle/towers/TimeLife.h"
#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "services/TheFirebaseManager.h"

namespace {

using POWER_UP = TheEnumManager::POWER_UP;

eng::GameObject* CloneAt(const eng::TemplatePath& _prefab, eng::Vec2 _pos) {
  if (_prefab.empty()) return nullptr;
  eng::GameObject* obj = eng::Resources::Instantiate(_prefab.path);
  if (obj) obj->transform.position({_pos.x, _pos.y, 0});
  return obj;
}

// The frost picture comes from its pool and stays exactly as long as the freeze holds.
void ShowFrost(const PowerUpData& _data, eng::Vec2 _pos) {
  eng::GameObject* frost = ThePoolManager::Show(ThePoolManager::ID_OBJECT::eff_freeze, 1, _pos);
  const float seconds = _data.fEFFECT_TIME();
  if (!frost || !(seconds > 0)) return;
  // Show has already activated the clone, so OnEnable has loaded the old time; setting fTimelife
  // alone would not change the current countdown.
  if (auto* life = frost->GetComponent<TimeLife>()) life->fTimelife = life->fCountTime = seconds;
  std::vector<eng::Animator*> animators;
  frost->GetComponentsInChildren(animators);
  // Stretches the starting clip over the freeze: a 2 s clip in a 5 s freeze plays at speed 0.4.
  for (eng::Animator* a : animators)
    for (const eng::Animator::Clip& clip : a->clips)
      if (clip.name == a->playOnStart && clip.length() > 0) a->speed = clip.length() / seconds;
}

void Active(const PowerUpData& _data, eng::Vec2 _pos) {
  switch (_data.ePowerUp) {
    case POWER_UP::freeze:
      TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::freeze, _pos, _data.fRANGE);
      ShowFrost(_data, _pos);
      break;
    case POWER_UP::big_bomb:
      if (eng::GameObject* obj = CloneAt(_data.objPrefab, _pos))
        if (BigBomb* bomb = obj->GetComponent<BigBomb>()) {
          // Replaces the template's fuse; the event waits for BigBomb::Explosion, so enemies are
          // judged by where they stand three seconds later.
          bomb->fCountTime = 3;
          bomb->fDistance = _data.fRANGE;
        }
      break;
    case POWER_UP::hell_fire:
    case POWER_UP::more_heart:
      TheEventManager::PostEvent_OnPowerUpActived(_data.ePowerUp, _pos, _data.fRANGE);
      break;
  }
  if (PowerUpEffects::UsedHook) PowerUpEffects::UsedHook(_data.ePowerUp);
  _data.CountUse();
  TheAudioManager::SoundManager::Play(_data.auStart);
  Vibration::Vibrate();
  if (TheFirebaseManager* analytics = TheFirebaseManager::GetInstance())
    analytics->LogUsePowerUp(_data.strName);
}

}  // namespace

void PowerUpEffects::Install() {
  // Active is local to this file, so the hook is the only way in from outside.
  PowerUpData::BattleHook = &Active;
}

/*
 * Starts one routine that goes through the blasts iExplosionTime times, showing them at a random
 * scale between 1 and 2.
 */
#include "battle/towers/GroupExplosion.h"

#include "audio/TheAudioManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(GroupExplosion)

void GroupExplosion::Start() {
  StartRoutine(ieExplosion(iExplosionTime));
}

eng::Routine GroupExplosion::ieExplosion(int _time) {
  for (int cycle = 0; cycle < _time; ++cycle) {
    for (const eng::ObjectPath& p : ArrayExplosion) {
      if (p.object) {
        p.object->SetActive(true);
        const float s = eng::Random::Range(1.0f, 2.0f);
        p.object->transform.localScale({s, s, s});
      }
      TheAudioManager::SoundManager::Explosion(auExplosion);
      // The wait and the sound also apply to an entry without an object; four entries take 0.04 to
      // 1.2 s, plus 0.2 s after the cycle.
      co_await eng::WaitForSecondsRealtime{eng::Random::Range(0.01f, 0.3f)};
    }
    co_await eng::WaitForSecondsRealtime{0.2f};
  }
}

/*
 * Copies the template's fields into the channel on Awake, then ties playback to being enabled:
 * enabling starts the clip afresh, and disabling stops it along with any one-shots.
 */
#include "engine/audio/AudioSource.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

REDOUBT_REGISTER_COMPONENT(AudioSource)

void AudioSource::Awake() {
  if (!clip.empty()) channel_.clip(AudioSystem::Load(clip.path));
  channel_.loop(loop);
  channel_.volume(volume);
  channel_.mute(mute);
}

void AudioSource::OnEnable() {
  if (playOnAwake && channel_.clip()) channel_.Play();
}

void AudioSource::OnDisable() {
  channel_.Stop();
}

}  // namespace eng

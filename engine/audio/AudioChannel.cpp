/*
 * Keeps the voices this channel has started, one for the assigned clip and a list for one-shots,
 * and sends stops and volume changes to the mixer through them. AudioSystem ignores a voice whose
 * mixer channel has passed to a newer sound, so stale ones do no harm.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

namespace eng {

AudioChannel::~AudioChannel() {
  Stop();
}

void AudioChannel::Play() {
  AudioSystem::Halt(main_);
  main_ = clip_ ? AudioSystem::Start(*clip_, loop_, Effective(1)) : AudioSystem::Voice{};
}

void AudioChannel::Stop() {
  AudioSystem::Halt(main_);
  main_ = {};
  for (const OneShot& s : oneShots_) AudioSystem::Halt(s.voice);
  oneShots_.clear();
}

bool AudioChannel::isPlaying() const {
  return AudioSystem::IsPlaying(main_);
}

float AudioChannel::outputVolume() const {
  return AudioSystem::Volume(main_);
}

void AudioChannel::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  // Finished one-shots are dropped at each new request, which keeps the list from growing with
  // every sound played.
  std::erase_if(oneShots_, [](const OneShot& s) { return !AudioSystem::IsPlaying(s.voice); });
  if (!clip) return;
  float scale = std::clamp(volume, 0.f, 1.f);
  AudioSystem::Voice v = AudioSystem::Start(*clip, false, Effective(scale));
  if (v.channel >= 0) oneShots_.push_back({v, scale});
}

void AudioChannel::volume(float value) {
  volume_ = std::clamp(value, 0.f, 1.f);
  Apply();
}

void AudioChannel::mute(bool value) {
  mute_ = value;
  Apply();
}

void AudioChannel::Apply() {
  AudioSystem::SetVolume(main_, Effective(1));
  // Each one-shot keeps its own scale: one started at 0.4 sounds at 0.2 when the channel's volume
  // is 0.5.
  for (const OneShot& s : oneShots_) AudioSystem::SetVolume(s.voice, Effective(s.scale));
}

}  // namespace eng

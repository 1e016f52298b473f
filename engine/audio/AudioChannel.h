#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace eng {

// A player of one assigned clip (Play/Stop, loop, isPlaying) that can also fire one-shots
// over it. Volume and mute apply at once to everything it is playing; a muted channel
// keeps playing silently, so unmuting resumes where the sound is rather than restarting.
class AudioChannel {
 public:
  AudioChannel() = default;
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void loop(bool value) { loop_ = value; }  // takes effect at the next Play

  void Play();                 // (re)starts the assigned clip
  void Stop();                 // stops the assigned clip and every one-shot of this channel
  bool isPlaying() const;      // the assigned clip is sounding (muted counts as sounding)
  float outputVolume() const;  // the assigned clip's volume at the mixer: 0 when muted

  // Plays clip once at volume (times the channel's volume), leaving the assigned clip and
  // earlier one-shots playing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);

  float volume() const { return volume_; }
  void volume(float value);  // clamped into 0..1
  bool mute() const { return mute_; }
  void mute(bool value);

 private:
  struct OneShot {
    AudioSystem::Voice voice;
    float scale;
  };
  float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  void Apply();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  AudioSystem::Voice main_;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng

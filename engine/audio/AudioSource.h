#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/audio/AudioChannel.h"

namespace eng {

// An audio channel on a scene object, configured by its template. The fields are read when
// the object is created; at run time use channel().
class AudioSource : public Component {
 public:
  SoundPath clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // play whenever the object becomes active

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("volume", volume, {.min = 0, .max = 1});
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
  }

  AudioChannel& channel() { return channel_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioChannel channel_;
};

}  // namespace eng

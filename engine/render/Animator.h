#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec3.h"

namespace eng {

// Named keyframed clips over the object's local position, z rotation and scale and the
// colour of a SpriteRenderer on the same object. Keys are linearly interpolated and must
// be in time order; a track with no keys leaves its property alone. Runs in game time.
class Animator : public Component {
 public:
  struct Vec3Key {
    float time = 0;
    Vec3 value;
    template <class V>
    void Fields(V& v) {
      v("time", time, {.min = 0});
      v("value", value);
    }
  };
  struct FloatKey {
    float time = 0;
    float value = 0;
    template <class V>
    void Fields(V& v) {
      v("time", time, {.min = 0});
      v("value", value);
    }
  };
  struct ColorKey {
    float time = 0;
    Color value;
    template <class V>
    void Fields(V& v) {
      v("time", time, {.min = 0});
      v("value", value);
    }
  };
  struct Clip {
    std::string name;
    bool loop = false;
    std::vector<Vec3Key> position;
    std::vector<FloatKey> rotation;  // degrees about z
    std::vector<Vec3Key> scale;
    std::vector<ColorKey> color;  // tint and alpha of the SpriteRenderer
    float length() const;         // time of the last key of any track
    template <class V>
    void Fields(V& v) {
      v("name", name, {.required = true});
      v("loop", loop);
      v("position", position);
      v("rotation", rotation);
      v("scale", scale);
      v("color", color);
    }
  };

  std::vector<Clip> clips;
  std::string playOnStart;      // clip played on the first frame, if any
  bool replayOnEnable = false;  // plays playOnStart again on each activation (pooled effects)
  float speed = 1;

  // Starts the named clip from its beginning; an unknown name does nothing.
  void Play(std::string_view name);
  void Stop();  // properties keep their current values
  bool IsPlaying() const { return current_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Applies a clip at a time without playing it.
  void Sample(std::string_view name, float time);

  template <class V>
  void Fields(V& v) {
    v("clips", clips);
    v("playOnStart", playOnStart);
    v("replayOnEnable", replayOnEnable);
    v("speed", speed, {.min = 0});
  }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  int Find(std::string_view name) const;
  void Apply(const Clip& clip, float time);

  int current_ = -1;
  float time_ = 0;
};

}  // namespace eng

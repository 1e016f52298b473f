#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Drawable.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {

// Simple particles in world space: emitted at the object's position at a steady rate and/or
// in one burst when played, moving in a straight line under gravity, growing or shrinking
// and fading over their life. Runs in game time and draws with eng::Random, so a seed
// replays it exactly.
class ParticleEmitter : public Drawable {
 public:
  SpritePath sprite;  // empty: plain squares
  bool playOnEnable = true;
  bool loop = true;         // keep emitting at the rate after duration
  float duration = 1;       // seconds of rate emission per play when not looping
  float rateOverTime = 10;  // particles per second
  int burstCount = 0;       // particles emitted at once by Play
  int maxParticles = 200;
  float lifetime = 1;                // seconds
  float speedMin = 1, speedMax = 2;  // world units per second
  float direction = 90;  // degrees from +x, counter-clockwise, added to the object's z rotation
  float spread = 360;    // degrees of the emission cone
  float sizeStart = 0.2f, sizeEnd = 0;  // world units
  Color colorStart = Color::White();
  Color colorEnd = Color::White().withAlpha(0);
  Vec2 gravity;  // world units per second squared

  void Play();
  void Stop();  // no new particles; live ones finish
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }

  void Draw(DrawContext& ctx) override;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("playOnEnable", playOnEnable);
    v("loop", loop);
    v("duration", duration, {.min = 0});
    v("rateOverTime", rateOverTime, {.min = 0, .max = 10000});
    v("burstCount", burstCount, {.min = 0, .max = 10000});
    v("maxParticles", maxParticles, {.min = 0, .max = 100000});
    v("lifetime", lifetime, {.min = 0.001});
    v("speedMin", speedMin);
    v("speedMax", speedMax);
    v("direction", direction);
    v("spread", spread, {.min = 0, .max = 360});
    v("sizeStart", sizeStart, {.min = 0});
    v("sizeEnd", sizeEnd, {.min = 0});
    v("colorStart", colorStart);
    v("colorEnd", colorEnd);
    v("gravity", gravity);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };
  std::vector<Particle> particles_;
  float emitted_ = 0;  // fractional particles owed by the rate
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace eng

/*
 * Simulates particles in Update and draws them as one quad each in Draw. Play restarts the clock
 * and emits the burst; Update then adds particles at the rate while playing. Both go through Emit,
 * which holds the limit on live particles.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
  playing_ = true;
  elapsed_ = 0;
  emitted_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  Vec2 origin = transform().position().xy();
  float base = direction + transform().eulerAngles().z;
  // Particles beyond the limit are dropped, not owed for later.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    float angle =
        (base + Random::Range(-spread * 0.5f, spread * 0.5f)) * std::numbers::pi_v<float> / 180.f;
    float speed = Random::Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
    particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
  }
}

void ParticleEmitter::Update() {
  float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  // Comes after the movement and expiry above, so live particles finish after Stop.
  if (!playing_) return;
  elapsed_ += dt;
  emitted_ += rateOverTime * dt;
  // Whole particles are emitted and the fraction carried: at rate 10 and steps of 0.25 s, 2.5
  // gives 2 now, and 0.5 + 2.5 gives 3 next time.
  int due = int(emitted_);
  emitted_ -= float(due);
  Emit(due);
  if (!loop && elapsed_ >= duration) playing_ = false;
}

void ParticleEmitter::Draw(DrawContext& ctx) {
  if (!ctx.camera || particles_.empty()) return;
  float ppu = ctx.camera->pixelsPerUnit();
  // One rasterisation at the largest size, scaled down as particles change size.
  int artPixels = int(std::ceil(std::max(sizeStart, sizeEnd) * ppu));
  const Texture* texture =
      sprite.empty() ? nullptr : ctx.renderer.Art(sprite.path, artPixels, artPixels);
  // A null texture means plain squares to the quads below, so a sprite without a texture draws
  // nothing instead.
  if (!sprite.empty() && !texture) return;
  Renderer::Quad q;
  q.texture = texture;
  q.key = {0, sortingLayer, sortingOrder};
  for (const Particle& p : particles_) {
    // Life runs from 0 to 1 and drives both size and colour.
    float t = std::clamp(p.age / lifetime, 0.f, 1.f);
    float size = (sizeStart + (sizeEnd - sizeStart) * t) * ppu;
    q.center = ctx.camera->WorldToScreen(p.position);
    q.size = {size, size};
    q.tint = Color::Lerp(colorStart, colorEnd, t);
    ctx.renderer.Submit(q);
  }
}

}  // namespace eng

/*
 * Plays one clip at a time by writing interpolated key values into the object's transform and
 * sprite. Play picks the clip and resets the time, Update advances that time by the scaled frame
 * delta, and Apply evaluates whichever tracks have keys. Sample goes straight to Apply and leaves
 * the playing clip and its time alone.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return Vec3::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}

// Needs at least one key, which Apply checks per track. Times outside the keys hold the first or
// last value. With keys 10 at 0 s and 20 at 2 s, time 0.5 gives 10 + 10 * 0.25 = 12.5.
template <class Key>
auto Evaluate(const std::vector<Key>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  // Strictly later, so next is always past prev and the division below cannot be by zero, even
  // when two keys share a time.
  auto next = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.time > time; });
  if (next == keys.end()) return keys.back().value;
  const Key& prev = *(next - 1);
  return Mix(prev.value, next->value, (time - prev.time) / (next->time - prev.time));
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.f : keys.back().time;
}

}  // namespace

float Animator::Clip::length() const {
  return std::max({LastTime(position), LastTime(rotation), LastTime(scale), LastTime(color)});
}

int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return int(i);
  return -1;
}

void Animator::Play(std::string_view name) {
  int i = Find(name);
  if (i < 0) return;
  current_ = i;
  time_ = 0;
  // Shows the first frame at once instead of leaving the old pose until the next Update.
  Apply(clips[size_t(i)], 0);
}

void Animator::Stop() {
  current_ = -1;
}

bool Animator::IsPlaying(std::string_view name) const {
  return current_ >= 0 && clips[size_t(current_)].name == name;
}

void Animator::Sample(std::string_view name, float time) {
  int i = Find(name);
  if (i >= 0) Apply(clips[size_t(i)], time);
}

void Animator::OnEnable() {
  if (replayOnEnable && !playOnStart.empty()) Play(playOnStart);
}

void Animator::Start() {
  // A clip already running, such as one begun in OnEnable, is not restarted.
  if (!playOnStart.empty() && !IsPlaying()) Play(playOnStart);
}

void Animator::Update() {
  if (current_ < 0 || size_t(current_) >= clips.size()) return;
  const Clip& clip = clips[size_t(current_)];
  float length = clip.length();
  time_ += Time::deltaTime() * speed;
  if (time_ >= length) {
    if (clip.loop && length > 0) {
      // Keeps the overshoot so loops stay in step: length 2 and time 2.3 continue at 0.3. A zero
      // length must not get here, as fmod would give NaN.
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      current_ = -1;  // a clip played once rests on its last frame
    }
  }
  // Also runs for a clip that has just ended, which is how its final values are reached when a
  // frame steps past them.
  Apply(clip, time_);
}

void Animator::Apply(const Clip& clip, float time) {
  Transform& t = transform();
  if (!clip.position.empty()) t.localPosition(Evaluate(clip.position, time));
  if (!clip.rotation.empty()) {
    // Only z is animated; x and y are read back and kept.
    Vec3 euler = t.localEulerAngles();
    euler.z = Evaluate(clip.rotation, time);
    t.localEulerAngles(euler);
  }
  if (!clip.scale.empty()) t.localScale(Evaluate(clip.scale, time));
  if (!clip.color.empty())
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>())
      sprite->color = Evaluate(clip.color, time);
}

}  // namespace eng

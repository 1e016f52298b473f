/*
 * Keeps one global 128-bit state that every draw advances, so the order and number of calls decide
 * the results as much as the seed does. InitState spreads a 64-bit seed over the four words, and
 * the ranges and the circle are all built on NextU32.
 */
#include "engine/Random.h"

#include <cmath>

namespace eng {
namespace {
uint32_t g_s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};

uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  g_s[0] = uint32_t(a);
  g_s[1] = uint32_t(a >> 32);
  g_s[2] = uint32_t(b);
  // The low bit keeps the state from being all zero, from which the generator would only ever
  // return zeros.
  g_s[3] = uint32_t(b >> 32) | 1u;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(g_s[1] * 5, 7) * 9;
  uint32_t t = g_s[1] << 9;
  g_s[2] ^= g_s[0];
  g_s[3] ^= g_s[1];
  g_s[1] ^= g_s[2];
  g_s[0] ^= g_s[3];
  g_s[2] ^= t;
  g_s[3] = Rotl(g_s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
  // Scales 32 random bits to [0, span) without a division: with span 6, a draw of 0x80000000 gives
  // 3.
  return int(minInclusive + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::value() {
  return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vec2 Random::insideUnitCircle() {
  float a = value() * 6.2831853f;
  // The square root spreads points evenly over the area; a plain radius would crowd the centre.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace eng

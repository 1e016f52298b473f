/*
 * Holds a colour as four floats with constexpr arithmetic that does not clamp, so values may leave
 * 0..1 on the way. The clamp comes only when a channel is read as a byte.
 */
#pragma once
#include <cstdint>

namespace eng {

// Linear 0..1 colour with alpha; authored as [r, g, b, a] or "#rrggbb[aa]".
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // A t of 0 gives x and 1 gives y; values outside that range extrapolate.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  uint8_t r8() const { return To8(r); }
  uint8_t g8() const { return To8(g); }
  uint8_t b8() const { return To8(b); }
  uint8_t a8() const { return To8(a); }

 private:
  static uint8_t To8(float v) {
    // Clamping comes first because casting an out-of-range float to uint8_t is undefined. Adding
    // 0.5 rounds to the nearest byte: 0.5 gives 128.
    return static_cast<uint8_t>((v <= 0 ? 0.f : v >= 1 ? 1.f : v) * 255.f + 0.5f);
  }
};

}  // namespace eng

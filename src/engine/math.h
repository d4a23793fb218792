#pragma once
// Small value types shared by the engine and the screens.
#include <algorithm>
#include <cmath>

namespace bm {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

// Four channels from 0 to 1; a sprite's colour multiplies the sprite.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  friend bool operator==(Color, Color) = default;
};

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Interpolates between two angles in degrees along the shorter way.
inline float lerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return a + delta * clamp01(t);
}

// A 2D affine transform: world = [a c tx; b d ty] * local.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // translate * rotate (counter-clockwise degrees) * scale; quarter turns are exact.
  static Affine2D trs(float x, float y, float rotationDeg, float sx, float sy);
  Affine2D operator*(const Affine2D& o) const;
  Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z}; }
  float determinant() const { return a * d - b * c; }
  Affine2D inverse() const;  // all zero when the matrix is singular
  friend bool operator==(const Affine2D&, const Affine2D&) = default;
};

}  // namespace bm

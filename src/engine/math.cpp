#include "engine/math.h"

#include <numbers>

namespace bm {

namespace {
// Cosine and sine of an angle in degrees, exact on quarter turns so that tiles at
// 0, 90, 180 and 270 degrees get clean matrices.
void cosSin(float deg, float& c, float& s) {
  float wrapped = std::fmod(deg, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped == 0.0f) { c = 1; s = 0; return; }
  if (wrapped == 90.0f) { c = 0; s = 1; return; }
  if (wrapped == 180.0f) { c = -1; s = 0; return; }
  if (wrapped == 270.0f) { c = 0; s = -1; return; }
  double rad = static_cast<double>(deg) * std::numbers::pi / 180.0;
  c = static_cast<float>(std::cos(rad));
  s = static_cast<float>(std::sin(rad));
}
}  // namespace

Affine2D Affine2D::trs(float x, float y, float rotationDeg, float sx, float sy) {
  float c, s;
  cosSin(rotationDeg, c, s);
  return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::inverse() const {
  float det = determinant();
  if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace bm

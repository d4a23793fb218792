#include "platform/sdl/turned_picture.h"

#include <cmath>

namespace bm {

void turnPicture(const std::uint32_t* from, int w, int h, const SDL_FPoint corners[4], int bx, int by, int bw,
                 int bh, std::uint32_t* out, int outPitch) {
  // A screen point p is corners[0] + s * across + t * down, with s and t from 0 to 1 on the picture.
  const double ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
  const double dx = corners[3].x - corners[0].x, dy = corners[3].y - corners[0].y;
  const double det = ax * dy - ay * dx;
  for (int y = 0; y < bh; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) + std::ptrdiff_t(y) * outPitch);
    if (det == 0) {
      for (int x = 0; x < bw; ++x) row[x] = 0;
      continue;
    }
    // At each pixel's centre, in the picture's pixels, in 1/65536ths (a picture's side is far
    // under 32768 pixels); moved on by a constant step along the row.
    const double px = bx + 0.5 - corners[0].x, py = by + y + 0.5 - corners[0].y;
    constexpr double kOne = 65536.0;
    std::int64_t u = std::llround((px * dy - py * dx) / det * w * kOne);
    std::int64_t v = std::llround((ax * py - ay * px) / det * h * kOne);
    const std::int64_t du = std::llround(dy / det * w * kOne), dv = std::llround(-ay / det * h * kOne);
    const std::uint64_t uw = std::uint64_t(w) << 16, vh = std::uint64_t(h) << 16;
    for (int x = 0; x < bw; ++x, u += du, v += dv)
      row[x] = std::uint64_t(u) < uw && std::uint64_t(v) < vh ? from[(v >> 16) * w + (u >> 16)] : 0;
  }
}

}  // namespace bm

/*
 * Stateless arithmetic that rounds a picture's edges to pixels, sorts a matrix by its turn and
 * tests screen coverage cell by cell.
 */
#include "platform/sdl/screen_geometry.h"

#include <algorithm>
#include <cmath>

namespace bm {

SDL_Rect pixelRect(const SDL_FPoint corners[4], SDL_FRect* dst) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  *dst = {x0, y0, x1 - x0, y1 - y0};
  // Edges at 10.4 and 20.6 give left 10 and width 11; a neighbour starting at 20.6 then begins at
  // 21, just where this one ends.
  const int left = int(std::lround(x0)), top = int(std::lround(y0));
  return {left, top, int(std::lround(x1)) - left, int(std::lround(y1)) - top};
}

Turn turnOf(const Affine2D& m) {
  Turn t;
  const float norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  // Measured against `norm`, the tolerance holds at any scale; the strict > 0 also rejects a
  // flattened matrix.
  t.rigid = std::abs(m.a * m.c + m.b * m.d) <= 1e-4f * norm && m.a * m.d - m.b * m.c > 0;
  t.degrees = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
  const double quarters = std::round(t.degrees / 90.0);
  // At -90 degrees `quarters` is -1 and -1 % 4 stays -1, so adding 4 gives 3.
  if (t.rigid && std::abs(t.degrees - quarters * 90.0) <= 0.01) t.quarter = ((int(quarters) % 4) + 4) % 4;
  return t;
}

bool coverScreen(const std::vector<SDL_Rect>& rects, int width, int height) {
  // With every clamped edge a grid line, no rectangle covers only part of a cell.
  std::vector<int> xs{0, width}, ys{0, height};
  for (const SDL_Rect& r : rects) {
    xs.push_back(std::clamp(r.x, 0, width)), xs.push_back(std::clamp(r.x + r.w, 0, width));
    ys.push_back(std::clamp(r.y, 0, height)), ys.push_back(std::clamp(r.y + r.h, 0, height));
  }
  std::sort(xs.begin(), xs.end()), std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
      const SDL_Point mid{xs[i], ys[j]};  // the cell's corner pixel stands for all of it
      if (std::none_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&mid, &r); }))
        return false;
    }
  return true;
}

}  // namespace bm

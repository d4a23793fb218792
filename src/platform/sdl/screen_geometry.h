#pragma once
// Where a picture lands on screen: its whole pixels, how it is turned, what a set of rectangles covers.
#include <SDL.h>

#include <vector>

#include "engine/draw_list.h"

namespace bm {

// The screen rectangle of a picture at a right angle, and its whole pixels from rounded edges,
// so two pictures that meet on a seam meet on the same pixel (cutting the size instead would
// leave a pixel's gap between board tiles).
SDL_Rect pixelRect(const SDL_FPoint corners[4], SDL_FRect* dst);

struct Turn {
  bool rigid = false;  // neither sheared nor mirrored
  double degrees = 0;  // counter-clockwise on screen
  int quarter = -1;    // 0..3 when rigid and turned by a whole number of quarter turns
};
Turn turnOf(const Affine2D& m);

// Whether the rectangles leave no pixel of a width x height screen uncovered.
bool coverScreen(const std::vector<SDL_Rect>& rects, int width, int height);

}  // namespace bm

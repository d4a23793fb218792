#pragma once
// Which parts of the screen a new draw list changes, from the one drawn before: the old and
// new bounds of every item that moved, turned, changed picture, colour or text, came or went.
// Redrawing only those parts (every item that overlaps them, in order) gives the same pixels
// as drawing the whole list.
#include <cstddef>
#include <vector>

#include "engine/draw_list.h"

namespace bm {

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
  bool overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One item as drawn: what it is, the picture its sprite had then, and every pixel it may touch.
struct DrawnItem {
  DrawItem item;
  const void* picture = nullptr;  // the sprite's picture bytes when drawn: a replaced picture is a change
  PixelRect bounds;
  bool operator==(const DrawnItem& o) const { return picture == o.picture && bounds == o.bounds && item == o.item; }
};

struct Changes {
  bool whole = false;              // draw everything (first frame, camera or screen changed, much changed)
  std::vector<PixelRect> regions;  // otherwise: disjoint rectangles to redraw, none when nothing changed
};

// `before` and `after` in drawing order. `whole` when the changed area exceeds `wholeShare`
// of the screen, or when unchanged items were drawn in another order.
Changes changedRegions(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, int screenW,
                       int screenH, double wholeShare = 0.5);

}  // namespace bm

#pragma once
// Where the software renderer's frames go when the window's own surface will not do: a
// browser's 2D canvas, whose window surface SDL makes at the size in points (blurred on a
// high-density screen) and copies whole through a script loop. The game then draws into a
// surface of the window's size in pixels and hands over only the rectangles that changed.
#include <cstdint>
#include <vector>

#include "platform/sdl/changed_regions.h"

namespace bm {

class PixelTarget {
 public:
  virtual ~PixelTarget() = default;
  // Shows `rects` of a frame of `width` x `height` pixels, four bytes each in the order red,
  // green, blue, unused, `pitch` bytes a row. The pixels stay where they are between calls
  // (the target may keep a view of them) until the frame's size or address changes. The
  // target may write the unused bytes inside `rects`.
  virtual void show(std::uint8_t* pixels, int width, int height, int pitch, const std::vector<PixelRect>& rects) = 0;
};

}  // namespace bm

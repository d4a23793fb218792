#pragma once
// The page's canvas as a 2D canvas that shows the software renderer's frames: each changed
// rectangle put straight from the frame's pixels in the wasm heap (no copy, no script loop
// over the pixels), so a turning tile costs the tile's pixels, not the screen's.
#include "platform/sdl/pixel_target.h"

namespace bm {

class CanvasTarget final : public PixelTarget {
 public:
  void show(std::uint8_t* pixels, int width, int height, int pitch, const std::vector<PixelRect>& rects) override;

 private:
  std::vector<int> boxes_;  // x, y, width, height of each rectangle, for the page
  const std::uint8_t* shown_ = nullptr;  // the frame shown last
  int shownW_ = 0, shownH_ = 0;
};

}  // namespace bm

#pragma once
// Pictures that someone other than the renderer decodes and scales: in a page, the browser
// decodes the large opaque art on its own threads while the game starts and scales it to its
// size on screen, so the game's heap never holds the full-size picture (a 1536x2739 background
// is 17 MB decoded, for a screen that shows 8) and its thread never decodes or stretches it.
#include <cstdint>
#include <string>
#include <vector>

namespace bm {

class SizedPictures {
 public:
  struct Placed {
    std::string path;
    int x = 0, y = 0, width = 0, height = 0;  // in pixels of the output
  };
  virtual ~SizedPictures() = default;
  // The full size of the opaque picture `path`, when it holds it decoded; false otherwise (not
  // one it decodes, not decoded yet), and the renderer decodes the picture itself.
  virtual bool size(const std::string& path, int* width, int* height) = 0;
  // Draws the pictures in order, each linearly scaled to its place, into an output of `width` x
  // `height` pixels that they cover, multiplied by the colour `tint` (red, green, blue bytes):
  // at `pixels`, `pitch` bytes a row, four bytes a pixel, red, green, blue, alpha in memory
  // (ABGR8888, a canvas's own order).
  virtual bool draw(const std::vector<Placed>& pictures, const std::uint8_t tint[3], int width, int height,
                    std::uint8_t* pixels, int pitch) = 0;
};

}  // namespace bm

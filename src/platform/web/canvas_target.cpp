#include "platform/web/canvas_target.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {

// The ImageData is a view of the frame in the heap, made again when the heap grows (its old
// buffer is gone then) or the frame moved or changed size. The context is opaque, and its
// canvas is made the frame's size if it is not (that clears it, so all of it is put).
EM_JS(void, bm_js_canvas_put, (const void* pixels, int rowPixels, int width, int height, const int* boxes, int count), {
  const canvas = Module.canvas;
  let target = Module.brindlemoorCanvas;
  if (!target) target = Module.brindlemoorCanvas = { context: canvas.getContext("2d", { alpha: false }), image: null };
  if (!target.context) return;
  let all = false;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    all = true;
  }
  const image = target.image;
  if (!image || image.data.buffer !== HEAPU8.buffer || target.pixels !== pixels || image.width !== rowPixels ||
      image.height !== height) {
    target.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, rowPixels * height * 4), rowPixels, height);
    target.pixels = pixels;
  }
  if (all) {
    target.context.putImageData(target.image, 0, 0, 0, 0, width, height);
    return;
  }
  for (let k = 0, at = boxes >> 2; k < count; ++k, at += 4)
    target.context.putImageData(target.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
});

// The frame's fourth byte is unused (the renderer leaves it 0); ImageData's is alpha, not
// premultiplied, and an opaque canvas would darken a pixel by it.
void makeOpaque(std::uint8_t* pixels, int pitch, const bm::PixelRect& r) {
  for (int y = r.y0; y < r.y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * std::size_t(pitch));  // 4-byte aligned rows
    for (int x = r.x0; x < r.x1; ++x) row[x] |= 0xff000000u;  // the fourth byte, little-endian
  }
}

}  // namespace

namespace bm {

void CanvasTarget::show(std::uint8_t* pixels, int width, int height, int pitch, const std::vector<PixelRect>& rects) {
  // A new frame has never had its fourth bytes set: all of it goes the first time.
  const bool fresh = pixels != shown_ || width != shownW_ || height != shownH_;
  shown_ = pixels, shownW_ = width, shownH_ = height;
  const std::vector<PixelRect> whole{{0, 0, width, height}};
  boxes_.clear();
  for (const PixelRect& r : fresh ? whole : rects) {
    const PixelRect c{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
    if (c.empty()) continue;
    makeOpaque(pixels, pitch, c);
    boxes_.insert(boxes_.end(), {c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0});
  }
  if (!boxes_.empty()) bm_js_canvas_put(pixels, pitch / 4, width, height, boxes_.data(), int(boxes_.size() / 4));
}

}  // namespace bm

#include "platform/web/canvas_target.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {

// The ImageData is a view of the frame in the heap, made again when the heap grows (its old
// buffer is gone then) or the frame moved or changed size.
//
// A browser hands every 2D canvas of the page over to its compositor again at each animation
// frame, drawn or not, at a cost that grows with the canvas's size (some 2 ms for a phone's
// screen without a GPU): a tile's turn paid that at each of its frames. So where the browser has
// OffscreenCanvas, the frame goes to canvases placed over the page's own canvas (which only takes
// the input), each handed over only when drawn: the screen's canvas beneath, and small layers
// laid over the places that change from frame to frame (a turning tile, the move counter). A
// changed rectangle well inside a layer goes to that layer alone; one outside every layer
// goes beneath, and a small one gets a layer of its own (beneath too, that once). Each layer
// always holds the frame's pixels where it lies, so the picture is the frame's whichever of
// them the browser shows first; a layer goes once the screen beneath holds its pixels again
// (after a whole frame) and has shown them a while.
EM_JS(void, bm_js_canvas_put, (const void* pixels, int rowPixels, int width, int height, const int* boxes, int count), {
  const canvas = Module.canvas;
  let target = Module.brindlemoorCanvas;
  if (!target) {
    target = Module.brindlemoorCanvas = { image: null, layers: [], context: null, screen: null };
    if (typeof canvas.transferControlToOffscreen === "function" && typeof OffscreenCanvas === "function") {
      const place = (element) => {
        element.setAttribute("aria-hidden", "true");
        element.style.pointerEvents = "none";
      };
      target.holder = document.createElement("div");
      place(target.holder);
      canvas.after(target.holder);
      const screen = document.createElement("canvas");
      place(screen);
      target.holder.appendChild(screen);
      target.screen = screen.transferControlToOffscreen();
      target.context = target.screen.getContext("2d", { alpha: false });
      // A layer over the frame's rectangle r, at whole device pixels of the screen's canvas.
      target.addLayer = (r) => {
        const element = document.createElement("canvas");
        place(element);
        element.style.width = r.w + "px";
        element.style.height = r.h + "px";
        element.style.transformOrigin = "0 0";
        const box = screen.getBoundingClientRect();
        const sx = box.width / target.screen.width, sy = box.height / target.screen.height;
        element.style.transform = "translate(" + (box.left + r.x * sx) + "px, " + (box.top + r.y * sy) + "px) scale(" + sx + ", " + sy + ")";
        target.holder.appendChild(element);
        const offscreen = element.transferControlToOffscreen();
        offscreen.width = r.w;
        offscreen.height = r.h;
        const layer = { x: r.x, y: r.y, w: r.w, h: r.h, element, context: offscreen.getContext("2d", { alpha: false }), beneathSince: performance.now() };
        target.layers.push(layer);
        return layer;
      };
      target.dropLayer = (layer) => {
        layer.element.remove();
        target.layers.splice(target.layers.indexOf(layer), 1);
      };
      // Layers whose pixels the screen beneath has shown a while go (checked once things settle).
      target.sweep = () => {
        target.sweepTimer = 0;
        const now = performance.now();
        for (const layer of [...target.layers]) if (layer.beneathSince !== null && now - layer.beneathSince > 250) target.dropLayer(layer);
        if (target.layers.some((l) => l.beneathSince !== null)) target.sweepTimer = setTimeout(target.sweep, 300);
      };
    } else {
      target.context = canvas.getContext("2d", { alpha: false });
    }
  }
  if (!target.context) return;
  let all = false;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    all = true;
  }
  if (target.screen && (target.screen.width !== width || target.screen.height !== height)) {
    target.screen.width = width;
    target.screen.height = height;
    for (const layer of [...target.layers]) target.dropLayer(layer);
    all = true;
  }
  const image = target.image;
  if (!image || image.data.buffer !== HEAPU8.buffer || target.pixels !== pixels || image.width !== rowPixels ||
      image.height !== height) {
    target.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, rowPixels * height * 4), rowPixels, height);
    target.pixels = pixels;
  }
  const rects = [];
  for (let k = 0, at = boxes >> 2; k < count; ++k, at += 4)
    rects.push({ x: HEAP32[at], y: HEAP32[at + 1], w: HEAP32[at + 2], h: HEAP32[at + 3] });
  if (rects.length === 1 && rects[0].x === 0 && rects[0].y === 0 && rects[0].w === width && rects[0].h === height) all = true;
  const putInto = (context, r, dx, dy) => context.putImageData(target.image, dx, dy, r.x, r.y, r.w, r.h);
  const layers = target.layers;
  if (all) {
    putInto(target.context, { x: 0, y: 0, w: width, h: height }, 0, 0);
    const now = performance.now();
    for (const layer of layers) {
      putInto(layer.context, layer, -layer.x, -layer.y);
      if (layer.beneathSince === null) layer.beneathSince = now;
    }
    if (layers.length && !target.sweepTimer) target.sweepTimer = setTimeout(target.sweep, 300);
    return;
  }
  if (!target.screen) {
    for (const r of rects) putInto(target.context, r, 0, 0);
    return;
  }
  const kMargin = 2;  // a layer's edge is sampled with its neighbours on a screen of fractional device pixels
  const inside = (layer, r) => r.x >= layer.x + kMargin && r.y >= layer.y + kMargin && r.x + r.w <= layer.x + layer.w - kMargin &&
                               r.y + r.h <= layer.y + layer.h - kMargin;
  const kLayers = 8;
  const now = performance.now();
  for (const r of rects) {
    let home = layers.find((layer) => inside(layer, r));
    if (!home) {
      // Room for the tile's whole turn around the rectangle of its first frame.
      const grow = Math.ceil(0.25 * Math.max(r.w, r.h)) + kMargin + 1;
      const x0 = Math.max(0, r.x - grow), y0 = Math.max(0, r.y - grow);
      const g = { x: x0, y: y0, w: Math.min(width, r.x + r.w + grow) - x0, h: Math.min(height, r.y + r.h + grow) - y0 };
      if (g.w * g.h * 12 <= width * height) {
        if (layers.length >= kLayers) {
          const spent = layers.find((layer) => layer.beneathSince !== null && now - layer.beneathSince > 250);
          if (spent) target.dropLayer(spent);
        }
        if (layers.length < kLayers) {
          home = target.addLayer(g);
          putInto(home.context, g, -g.x, -g.y);
          putInto(target.context, g, 0, 0);  // beneath too: the browser may show the layer's first pixels later
          home.beneathSince = now;
          continue;
        }
      }
    }
    for (const layer of layers) {
      const x0 = Math.max(r.x, layer.x), y0 = Math.max(r.y, layer.y);
      const x1 = Math.min(r.x + r.w, layer.x + layer.w), y1 = Math.min(r.y + r.h, layer.y + layer.h);
      if (x0 < x1 && y0 < y1) putInto(layer.context, { x: x0, y: y0, w: x1 - x0, h: y1 - y0 }, -layer.x, -layer.y);
    }
    if (home) home.beneathSince = null;  // the screen beneath lacks these pixels now
    else putInto(target.context, r, 0, 0);
  }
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

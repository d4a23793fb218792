#include "platform/web/canvas_text_raster.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/sdl/text_raster.h"

namespace {

EM_JS(void, bm_js_text_load, (const char* dir), { Module.brindlemoorText.load(UTF8ToString(dir)); });
EM_JS(int, bm_js_text_loading, (), { return Module.brindlemoorText.loading() ? 1 : 0; });
EM_JS(double, bm_js_text_em, (int bold, int ascent), {
  const em = Module.brindlemoorText.em(bold);
  return ascent ? em.ascent : em.height;
});
EM_JS(int, bm_js_text_draw, (const char* text, int px, int bold, int height, int ascent), {
  return Module.brindlemoorText.draw(UTF8ToString(text), px, bold, height, ascent);
});
EM_JS(void, bm_js_text_copy, (void* pixels, int pitch), { Module.brindlemoorText.copy(pixels, pitch); });

// Sizes as SDL_ttf takes them on the desktop, so a label has the same pixel size on both: the
// font's em in pixels chosen so that the line skip (ascent plus descent, rounded up) is the
// wanted line height, measured at 100 pixels an em.
int roundUp(double pixels) { return int(std::ceil(pixels - 1e-6)); }

class CanvasTextRaster final : public bm::TextRaster {
 public:
  bool setSize(int linePixels, bool bold) override {
    bold_ = bold;
    const double height = bm_js_text_em(bold, 0), ascent = bm_js_text_em(bold, 1);
    if (!(height > 0) || !(ascent > 0)) return false;
    const double skipPerPixel = roundUp(height * 100) / 100.0;
    px_ = std::max(1, int(std::lround(linePixels / skipPerPixel)));
    lineSkip_ = std::max(1, roundUp(height * px_));
    ascent_ = roundUp(ascent * px_);
    return true;
  }
  int lineSkip() const override { return lineSkip_; }
  bm::SurfacePtr renderLine(const std::string& line) override {
    if (line.empty() || lineSkip_ <= 0) return nullptr;
    const int width = bm_js_text_draw(line.c_str(), px_, bold_ ? 1 : 0, lineSkip_, ascent_);
    if (width <= 0) return nullptr;
    bm::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    bm_js_text_copy(s->pixels, s->pitch);
    return s;
  }

 private:
  bool bold_ = false;
  int px_ = 0, lineSkip_ = 0, ascent_ = 0;
};

}  // namespace

namespace bm {

void loadBrowserFonts(const char* fontsDir) { bm_js_text_load(fontsDir); }

bool browserFontsLoading() { return bm_js_text_loading() != 0; }

// The page's fonts are the ones loadBrowserFonts registered, whatever the folder.
std::unique_ptr<TextRaster> makeTextRaster(const std::string&, TextLogFn) { return std::make_unique<CanvasTextRaster>(); }

}  // namespace bm

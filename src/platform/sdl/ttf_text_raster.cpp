// The desktop's and the headless driver's text: SDL_ttf on FreeType. One font per face, set to
// each size in turn (a font per size holds its own copy of the face's tables).
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/text_raster.h"
#include "platform/whole_file.h"

namespace bm {

namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
constexpr int kProbePoints = 100;

class TtfTextRaster final : public TextRaster {
 public:
  TtfTextRaster(std::string assetsDir, TextLogFn log) : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_ && log_) log_(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
  }
  ~TtfTextRaster() override {
    for (TTF_Font* f : fonts_)
      if (f) TTF_CloseFont(f);
    // TTF stays initialised: other caches in the process may still use it.
  }

  bool setSize(int linePixels, bool bold) override {
    current_ = font(linePixels, bold);
    return current_ != nullptr;
  }
  int lineSkip() const override { return current_ ? TTF_FontLineSkip(current_) : 0; }
  SurfacePtr renderLine(const std::string& line) override {
    if (!current_ || line.empty()) return nullptr;
    return SurfacePtr(TTF_RenderUTF8_Blended(current_, line.c_str(), SDL_Color{255, 255, 255, 255}));
  }

 private:
  std::string fontPath(bool bold) const {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::filesystem::path shipped = std::filesystem::path(assetsDir_) / "fonts" / file;
    std::error_code ec;
    if (std::filesystem::exists(shipped, ec)) return shipped.string();
    return std::string(kSystemFonts) + file;
  }

  TTF_Font* font(int linePixels, bool bold) {
    if (!ready_) return nullptr;
    const int face = bold ? 1 : 0;
    if (!fonts_[face]) {
      if (fontMissing_[face]) return nullptr;
      // From memory: a new size drops the font's glyphs, and each glyph loaded again from a
      // file costs a seek and a read through the platform's file layer.
      const std::string path = fontPath(bold);
      const std::optional<std::string> read = readWholeFile(path);
      if (read) fontBytes_[face].assign(read->begin(), read->end());
      SDL_RWops* rw = fontBytes_[face].empty() ? nullptr : SDL_RWFromConstMem(fontBytes_[face].data(), int(fontBytes_[face].size()));
      fonts_[face] = rw ? TTF_OpenFontRW(rw, 1, kProbePoints) : nullptr;
      if (!fonts_[face]) {
        if (!fontMissingLogged_ && log_) log_("text: no font at " + path + ": " + (rw ? TTF_GetError() : "cannot be read"));
        fontMissingLogged_ = true;
        fontMissing_[face] = true;
        return nullptr;
      }
      fontPoints_[face] = kProbePoints;
      lineSkipPerPoint_[face] = double(TTF_FontLineSkip(fonts_[face])) / kProbePoints;
    }
    // Point size whose line skip is the wanted line height.
    const int points = std::max(1, int(std::lround(linePixels / lineSkipPerPoint_[face])));
    if (points != fontPoints_[face]) {
      if (TTF_SetFontSize(fonts_[face], points) != 0) return nullptr;
      fontPoints_[face] = points;
    }
    return fonts_[face];
  }

  std::string assetsDir_;
  TextLogFn log_;
  bool ready_ = false;
  bool fontMissingLogged_ = false;
  bool fontMissing_[2] = {false, false};
  double lineSkipPerPoint_[2] = {0, 0};  // measured once per face
  std::vector<char> fontBytes_[2];            // the font files, read by the fonts below
  TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold
  int fontPoints_[2] = {0, 0};
  TTF_Font* current_ = nullptr;
};
}  // namespace

std::unique_ptr<TextRaster> makeTextRaster(const std::string& assetsDir, TextLogFn log) {
  return std::make_unique<TtfTextRaster>(assetsDir, std::move(log));
}

}  // namespace bm

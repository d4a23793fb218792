#pragma once
// What draws the glyphs of a line for the text cache: SDL_ttf on the desktop and in the headless
// driver, the browser's own text in a page (platform/web/canvas_text_raster.cpp), so the page's
// code carries no font engine. Each build links exactly one of them.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/sdl_owners.h"

namespace bm {

class TextRaster {
 public:
  virtual ~TextRaster() = default;
  // Sets the face and the size whose line skip is about `linePixels`; false when the face
  // cannot be drawn at all.
  virtual bool setSize(int linePixels, bool bold) = 0;
  // Pixels from one line to the next at the size set.
  virtual int lineSkip() const = 0;
  // One line of text at the size set, white, its coverage in the alpha: an ARGB8888 surface
  // as tall as a line, as wide as its glyphs reach (the widths that lay text out come from here).
  // Null when nothing can be drawn.
  virtual SurfacePtr renderLine(const std::string& line) = 0;
};

using TextLogFn = std::function<void(const std::string&)>;
// The build's raster for the game's two faces, DejaVu Sans and its bold (on the desktop read from
// `assetsDir`/fonts, in a page the ones registered with it).
std::unique_ptr<TextRaster> makeTextRaster(const std::string& assetsDir, TextLogFn log);

}  // namespace bm

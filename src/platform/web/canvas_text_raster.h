#pragma once
// The page's text raster (platform/sdl/text_raster.h): glyphs drawn by the browser on a canvas
// (canvas_text.js) in the game's fonts, read back as coverage.
namespace bm {

// Registers the fonts under `fontsDir` with the page; they load on the browser's side.
void loadBrowserFonts(const char* fontsDir);
// Whether some of them are still loading (text drawn meanwhile would show a stand-in face).
bool browserFontsLoading();

}  // namespace bm

/*
 * Lets the game use pictures the page decodes and scales, through the script object
 * Module.brindlemoorPictures. Decoding is started once and then polled; size fails while the page
 * has no bitmap for a path. Drawing sends all placed pictures in one call, with the tint and the
 * address and pitch of the caller's pixels.
 */
#include "platform/web/browser_pictures.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

EM_JS(void, bm_js_pictures_decode, (const char* dir), {
  if (Module.brindlemoorPictures) Module.brindlemoorPictures.decode(UTF8ToString(dir));
});

EM_JS(int, bm_js_pictures_decoding, (), { return Module.brindlemoorPictures && Module.brindlemoorPictures.decoding() ? 1 : 0; });

// HEAP32 is indexed in ints, so the byte address is divided by four: address 4096 puts the width
// at index 1024, the height at 1025.
EM_JS(int, bm_js_pictures_size, (const char* path, int* size), {
  const bitmap = Module.brindlemoorPictures && Module.brindlemoorPictures.decoded(UTF8ToString(path));
  if (!bitmap) return 0;
  HEAP32[size >> 2] = bitmap.width;
  HEAP32[(size >> 2) + 1] = bitmap.height;
  return 1;
});

// `paths`: one per line; `places`: x, y, width, height of each.
EM_JS(int, bm_js_pictures_draw, (const char* paths, const int* places, int red, int green, int blue, int width, int height,
                                 void* pixels, int pitch), {
  const at = places >> 2;
  const placed = UTF8ToString(paths).split("\n").map((path, k) => ({
    path, x: HEAP32[at + 4 * k], y: HEAP32[at + 4 * k + 1], w: HEAP32[at + 4 * k + 2], h: HEAP32[at + 4 * k + 3] }));
  return Module.brindlemoorPictures.draw(placed, [red, green, blue], width, height, pixels, pitch) ? 1 : 0;
});

}  // namespace

namespace bm {

void decodeLargePicturesEarly(const char* artDir) { bm_js_pictures_decode(artDir); }

bool largePicturesDecoding() { return bm_js_pictures_decoding() != 0; }

bool BrowserPictures::size(const std::string& path, int* width, int* height) {
  int size[2] = {0, 0};
  if (!bm_js_pictures_size(path.c_str(), size)) return false;
  *width = size[0], *height = size[1];
  return true;
}

bool BrowserPictures::draw(const std::vector<Placed>& pictures, const std::uint8_t tint[3], int width, int height,
                           std::uint8_t* pixels, int pitch) {
  // The k-th line of paths belongs to the four ints from places[4 * k], so a path must hold no
  // newline.
  std::string paths;
  std::vector<int> places;
  for (const Placed& p : pictures) {
    paths += (paths.empty() ? "" : "\n") + p.path;
    places.insert(places.end(), {p.x, p.y, p.width, p.height});
  }
  // An empty string still splits into one path in the script, which would read four ints that
  // places lacks.
  return !pictures.empty() &&
         bm_js_pictures_draw(paths.c_str(), places.data(), tint[0], tint[1], tint[2], width, height, pixels, pitch);
}

}  // namespace bm

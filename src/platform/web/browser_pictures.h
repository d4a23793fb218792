#pragma once
// The browser decodes the large opaque pictures of the art (createImageBitmap, on its own
// threads) from the moment the data package is unpacked, and scales them to their size on
// screen on a canvas: the game's heap holds only that copy, and its thread decodes nothing.
// Opaque only: a canvas keeps its pixels premultiplied, which would round translucent ones.
#include "platform/sdl/sized_pictures.h"

namespace bm {

// Starts decoding the opaque PNGs of at least a megapixel under `artDir` (the page's thread
// goes on at once).
void decodeLargePicturesEarly(const char* artDir);
// Whether some of them are still being decoded.
bool largePicturesDecoding();

class BrowserPictures final : public SizedPictures {
 public:
  bool size(const std::string& path, int* width, int* height) override;
  bool draw(const std::vector<Placed>& pictures, const std::uint8_t tint[3], int width, int height,
            std::uint8_t* pixels, int pitch) override;
};

}  // namespace bm

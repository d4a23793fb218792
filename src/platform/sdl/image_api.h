#pragma once
// The SDL_image functions the renderer and the screenshots call. On the desktop the library
// (and the decoders it brings: TIFF, WebP, JPEG and theirs) is mapped on the first picture that
// is not in the picture cache or the first screenshot; a browser build links it.
#include <SDL_image.h>

#include <string>

#include "platform/runtime_api.h"

namespace bm {

#define BM_IMAGE_FUNCTIONS(X) X(IMG_Load) X(IMG_Load_RW) X(IMG_SavePNG)

struct ImageApi {
  BM_IMAGE_FUNCTIONS(BM_API_POINTER)
};

// Loads the library on the first call (from any thread; later calls return the same table).
// Null when it cannot be loaded, with the reason in `problem`.
const ImageApi* imageApi(std::string* problem = nullptr);

}  // namespace bm

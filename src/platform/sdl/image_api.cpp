/*
 * Defines imageApi(), which hands out the table of SDL_image functions.
 */
#include "platform/sdl/image_api.h"

#include "platform/posix/runtime_library.h"

namespace bm {
BM_RUNTIME_API(ImageApi, imageApi, "libSDL2_image-2.0.so.0", BM_IMAGE_FUNCTIONS)
}  // namespace bm

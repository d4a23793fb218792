#include "platform/sdl/image_api.h"

#ifdef __EMSCRIPTEN__
namespace bm {
const ImageApi* imageApi(std::string*) {
  static const ImageApi linked = [] {
    ImageApi api;
    BM_IMAGE_FUNCTIONS(BM_API_LINKED)
    return api;
  }();
  return &linked;
}
}  // namespace bm
#else
#include "platform/posix/runtime_library.h"

namespace bm {
const ImageApi* imageApi(std::string* problem) {
  static const auto loaded = loadRuntimeApi<ImageApi>(
      "libSDL2_image-2.0.so.0", [](RuntimeLibrary& lib, ImageApi& api) { BM_IMAGE_FUNCTIONS(BM_RUNTIME_BIND) });
  return loaded.get(problem);
}
}  // namespace bm
#endif

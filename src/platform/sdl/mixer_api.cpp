#include "platform/sdl/mixer_api.h"

#ifdef __EMSCRIPTEN__
namespace bm {
const MixerApi* mixerApi(std::string*) {
  static const MixerApi linked = [] {
    MixerApi api;
    BM_MIXER_FUNCTIONS(BM_API_LINKED)
    return api;
  }();
  return &linked;
}
}  // namespace bm
#else
#include "platform/posix/runtime_library.h"

namespace bm {
const MixerApi* mixerApi(std::string* problem) {
  static const auto loaded = loadRuntimeApi<MixerApi>(
      "libSDL2_mixer-2.0.so.0", [](RuntimeLibrary& lib, MixerApi& api) { BM_MIXER_FUNCTIONS(BM_RUNTIME_BIND) });
  return loaded.get(problem);
}
}  // namespace bm
#endif

/*
 * Defines mixerApi(), which hands out the table of SDL_mixer functions.
 */
#include "platform/sdl/mixer_api.h"

#include "platform/posix/runtime_library.h"

namespace bm {
BM_RUNTIME_API(MixerApi, mixerApi, "libSDL2_mixer-2.0.so.0", BM_MIXER_FUNCTIONS)
}  // namespace bm

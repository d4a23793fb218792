#pragma once
// The SDL_mixer functions the sound backend calls. The library (and the ~60 it brings:
// decoders, synthesizers, sound servers) is mapped only once there is a device to play on.
#include <SDL_mixer.h>

#include <string>

#include "platform/runtime_api.h"

namespace bm {

#define BM_MIXER_FUNCTIONS(X)                                                                     \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels)              \
  X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing)      \
  X(Mix_Volume) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic) \
  X(Mix_VolumeMusic) X(Mix_QuerySpec)

struct MixerApi {
  BM_MIXER_FUNCTIONS(BM_API_POINTER)
};

// Loads the library on the first call (from any thread; later calls return the same table).
// Null when it cannot be loaded, with the reason in `problem`.
const MixerApi* mixerApi(std::string* problem = nullptr);

}  // namespace bm

#pragma once
// The game's sounds. Each call builds the same samples every time.
#include "wav_file.h"

namespace bm::soundgen {

Audio makeClick();     // a soft pop, under 0.1 s
Audio makeLock();      // a soft latch, under 0.1 s: a tile locked or unlocked
Audio makeShutter();   // a camera shutter, about 0.3 s
Audio makeSuccess();   // a rising chime, about 1 s
Audio makeMusic();     // the background loop, stereo, 40 s; its end runs into its start

}  // namespace bm::soundgen

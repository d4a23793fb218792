#pragma once
// The game's four sounds. Each call builds the same samples every time.
#include "wav_file.h"

namespace bm::soundgen {

Audio makeClick();     // a soft pop, under 0.1 s
Audio makeShutter();   // a camera shutter, about 0.3 s
Audio makeSuccess();   // a rising chime, about 1 s
Audio makeMusic();     // the background loop, stereo, 40 s; its end runs into its start

}  // namespace bm::soundgen

// soundgen OUTDIR: writes click.wav, lock.wav, shutter.wav, success.wav and music.wav into OUTDIR.
// The output depends on nothing but this program, so re-running it gives the same files.
#include <cstdio>
#include <string>

#include "sounds.h"
#include "wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  struct Item {
    const char* file;
    bm::soundgen::Audio (*make)();
  };
  const Item items[] = {{"click.wav", bm::soundgen::makeClick},
                        {"lock.wav", bm::soundgen::makeLock},
                        {"shutter.wav", bm::soundgen::makeShutter},
                        {"success.wav", bm::soundgen::makeSuccess},
                        {"music.wav", bm::soundgen::makeMusic}};
  for (const Item& item : items) {
    const bm::soundgen::Audio audio = item.make();
    std::string error;
    if (!bm::soundgen::writeWav(dir + "/" + item.file, audio, error)) {
      std::fprintf(stderr, "soundgen: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: %.3f s, %d channel(s)\n", item.file, audio.seconds(), audio.channels);
  }
  return 0;
}

#pragma once
// Sound in a page through the browser's Web Audio (browser_sound.js): clips by name from a
// folder of the assets (<name>.ogg, else <name>.wav), decoded or streamed by the browser, out
// of the game's heap and off the page's thread. Nothing of SDL's audio or SDL_mixer is linked.
//
// The clips come with the second package: until open() (called once it is in) a sound asked
// for waits, and starts then. The browser's audio context sleeps on its own after a silence
// and while the page is hidden, so the game's loop never wakes for the sound.
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/device_audio.h"

namespace bm {

class BrowserSound : public DeviceAudio {
 public:
  using LogFn = std::function<void(const std::string&)>;
  BrowserSound(std::string soundsDir, LogFn log);
  BrowserSound(const BrowserSound&) = delete;
  BrowserSound& operator=(const BrowserSound&) = delete;

  void open(Post post = {}) override;  // no post needed: the browser opens at once
  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void tick(double) override {}
  double idleSeconds(double) const override { return std::numeric_limits<double>::infinity(); }

 private:
  int start(const std::string& clip, bool loop, float volume, int voice);
  struct Waiting {
    int voice;
    std::string clip;
    bool loop;
    float volume;
  };
  std::string soundsDir_;
  LogFn log_;
  bool tried_ = false;  // open() ran
  bool open_ = false;   // and the browser has Web Audio
  std::vector<Waiting> waiting_;   // asked to play before open()
  std::set<std::string> missing_;  // clips asked for that the folder has not: said once
  int nextVoice_ = 0;
};

}  // namespace bm

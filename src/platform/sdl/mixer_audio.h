#pragma once
// Sound through SDL_mixer: clips by name from <assets>/sounds/<name>.ogg (or .wav),
// loaded on first use, one mixer channel per voice. Without an audio device every
// call does nothing (one log line says so).
//
// Opening the device takes a tenth of a second or more, so it waits for open(), called once
// the first picture is up; what plays before that (the music) starts then.
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace bm {

class MixerAudio : public AudioOut {
 public:
  using LogFn = std::function<void(const std::string&)>;
  static constexpr int kChannels = 16;
  MixerAudio(std::string assetsDir, LogFn log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the audio device and starts what was asked to play meanwhile; later calls do nothing.
  void open();

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  bool enabled() const { return open_; }

 private:
  Mix_Chunk* chunk(const std::string& clip);
  int start(const std::string& clip, bool loop, float volume, int voice);
  struct Waiting {
    int voice;
    std::string clip;
    bool loop;
    float volume;
  };
  std::string assetsDir_;
  LogFn log_;
  bool tried_ = false;  // open() ran
  bool open_ = false;
  std::vector<Waiting> waiting_;  // asked to play before open()
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip could not be loaded
  std::vector<int> channelVoice_;             // which voice each channel plays
  std::map<int, int> voiceChannel_;
  int nextVoice_ = 0;
};

}  // namespace bm

#pragma once
// Sound through SDL_mixer: clips by name from <assets>/sounds/<name>.ogg (or .wav),
// loaded on first use, one mixer channel per voice. Without an audio device every
// call does nothing (one log line says so).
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

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  bool enabled() const { return open_; }

 private:
  Mix_Chunk* chunk(const std::string& clip);
  std::string assetsDir_;
  LogFn log_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip could not be loaded
  std::vector<int> channelVoice_;             // which voice each channel plays
  std::map<int, int> voiceChannel_;
  int nextVoice_ = 0;
};

}  // namespace bm

#pragma once
// Sound through SDL_mixer: clips by name from <assets>/sounds/<name>.ogg (or .wav),
// loaded on first use. A looping clip (the music) is streamed, decoded as it plays; the
// others are decoded whole, one mixer channel per voice. Without an audio device every
// call does nothing (one log line says so), and the mixer library is never loaded.
//
// Opening the device takes a tenth of a second or more, so it waits for open(), called once
// the first picture is up, and happens on a thread of its own; what plays before it is open
// (the music) starts then.
//
// A device left open mixes silence all the time, on a thread of its own: once nothing has
// played for kSilenceBeforeSleep seconds it is closed, and the next sound opens it again the
// same way and starts, whole, once it is open. Closed while silent and opened silent, it never
// clicks. (A browser build plays through platform/web's BrowserSound instead.)
#include <SDL_mixer.h>

#include <atomic>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/device_audio.h"
#include "platform/sdl/mixer_api.h"

namespace bm {

class MixerAudio : public DeviceAudio {
 public:
  using LogFn = std::function<void(const std::string&)>;
  static constexpr int kChannels = 16;
  MixerAudio(std::string assetsDir, LogFn log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the audio device and starts what was asked to play meanwhile; later calls do
  // nothing. With `post`, the device opens (and, after a silence, closes and opens again) on
  // another thread and what waits starts in the callback it posts; without, here and now.
  void open(Post post = {}) override;

  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  bool enabled() const { return open_; }
  bool asleep() const { return asleep_; }

  static constexpr double kSilenceBeforeSleep = 0.5;
  static constexpr double kPollWhilePlaying = 0.25;  // how often a loop asleep looks whether an effect ended
  // After each frame, with the time in seconds: closes the device after the silence.
  void tick(double now) override;
  // How long a loop may sleep before tick() has something to do (infinity: nothing).
  double idleSeconds(double now) const override;

 private:
  std::string clipPath(const std::string& clip) const;  // empty when there is none
  Mix_Chunk* chunk(const std::string& clip);
  Mix_Music* music(const std::string& clip);
  std::string openDevice();  // empty when open, else why not
  std::string reopenDevice();  // after a sleep: the mixer is loaded and the device known to open
  void startOpening(std::string (MixerAudio::*how)());
  void beside(std::string (MixerAudio::*job)(), void (MixerAudio::*then)(const std::string&));
  void joinJob();
  std::string closeDevice();
  void closed(const std::string&);
  void sleep();
  bool anythingPlaying() const;
  void opened(const std::string& problem);
  int start(const std::string& clip, bool loop, float volume, int voice);
  struct Waiting {
    int voice;
    std::string clip;
    bool loop;
    float volume;
  };
  std::string assetsDir_;
  LogFn log_;
  bool tried_ = false;    // open() ran
  bool opening_ = false;  // the device is being opened on another thread
  bool open_ = false;
  bool asleep_ = false;      // closed after a silence; the next sound opens it again
  bool closing_ = false;     // being closed on another thread
  double silentSince_ = -1;  // when tick() first found nothing playing, -1 while something plays
  int frequency_ = 0, channels_ = 0;  // the device's format: loaded effects are converted to it
  Uint16 format_ = 0;
  SDL_Thread* opener_ = nullptr;  // an SDL thread, so that SDL frees its per-thread state
  Post post_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the opener's callback
  std::vector<Waiting> waiting_;  // asked to play before open()
  std::atomic<const MixerApi*> mix_{nullptr};  // set once the device is open
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip could not be loaded
  std::map<std::string, Mix_Music*> music_;
  int musicVoice_ = -1;                         // the voice on the music stream
  std::vector<int> channelVoice_;             // which voice each channel plays
  std::map<int, int> voiceChannel_;
  int nextVoice_ = 0;
};

}  // namespace bm

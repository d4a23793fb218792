#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace bm {

namespace {
// ALSA prints several lines of its own when there is no sound card; our one log line says
// it all. ALSA is loaded by SDL at run time, so its error handler is reached the same way.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
void quietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
  // The library stays loaded: SDL opens the same one.
}
}  // namespace

MixerAudio::MixerAudio(std::string assetsDir, LogFn log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)), channelVoice_(kChannels, -1) {}

std::string MixerAudio::openDevice() {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
  // Most machines without sound still have an audio driver; whether a device opens is known
  // only by opening one. Without one the mixer is not worth loading.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (probe == 0) {
    std::string problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem.empty() ? "unknown" : problem;
  }
  SDL_CloseAudioDevice(probe);
  std::string problem;
  const MixerApi* mix = mixerApi(&problem);
  if (!mix || mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (mix) problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem.empty() ? "unknown" : problem;
  }
  mix->Mix_Init(MIX_INIT_OGG);
  mix->Mix_AllocateChannels(kChannels);
  mix_ = mix;
  return {};
}

std::string MixerAudio::reopenDevice() {
  const MixerApi* mix = mix_;
  if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    const std::string problem = SDL_GetError();
    return problem.empty() ? "unknown" : problem;
  }
  mix->Mix_AllocateChannels(kChannels);
  return {};
}

void MixerAudio::open(Post post) {
  if (tried_) return;
  tried_ = true;
  post_ = std::move(post);
  startOpening(&MixerAudio::openDevice);
}

void MixerAudio::startOpening(std::string (MixerAudio::*how)()) {
  opening_ = true;
  beside(how, &MixerAudio::opened);
}

// Runs `job` here and now without a post, else on a thread of its own (opening or closing a
// device can take a tenth of a second), and `then` on the main thread with what it returned.
void MixerAudio::beside(std::string (MixerAudio::*job)(), void (MixerAudio::*then)(const std::string&)) {
  if (post_) {
    struct Job {
      MixerAudio* audio;
      std::string (MixerAudio::*job)();
      void (MixerAudio::*then)(const std::string&);
    };
    opener_ = SDL_CreateThread(
        [](void* arg) -> int {
          const Job job = *static_cast<Job*>(arg);
          delete static_cast<Job*>(arg);
          std::string answer = (job.audio->*job.job)();
          job.audio->post_([alive = std::weak_ptr<bool>(job.audio->alive_), job, answer] {
            if (alive.lock()) (job.audio->*job.then)(answer);
          });
          return 0;
        },
        "audio-device", new Job{this, job, then});
    if (opener_) return;
  }
  (this->*then)((this->*job)());
}

void MixerAudio::joinJob() {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

std::string MixerAudio::closeDevice() {
  mix_.load()->Mix_CloseAudio();
  return {};
}

void MixerAudio::closed(const std::string&) {
  joinJob();
  closing_ = false;
  if (!waiting_.empty()) startOpening(&MixerAudio::reopenDevice);  // a sound came meanwhile
}

void MixerAudio::opened(const std::string& problem) {
  joinJob();
  opening_ = false;
  std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  if (!problem.empty()) {
    if (log_) log_("sound: no audio device (" + problem + "), playing silently");
    asleep_ = false;
    open_ = false;
    return;
  }
  const MixerApi* mix = mix_;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix->Mix_QuerySpec(&frequency, &format, &channels);
  if (asleep_ && (frequency != frequency_ || format != format_ || channels != channels_)) {
    // Another format than the effects were converted to: they are loaded again when played.
    for (auto& [name, c] : chunks_)
      if (c) mix->Mix_FreeChunk(c);
    chunks_.clear();
  }
  frequency_ = frequency, format_ = format, channels_ = channels;
  asleep_ = false;
  open_ = true;
  silentSince_ = -1;
  for (const Waiting& w : waiting) start(w.clip, w.loop, w.volume, w.voice);
}

bool MixerAudio::anythingPlaying() const {
  const MixerApi* mix = mix_;
  return mix->Mix_PlayingMusic() != 0 || mix->Mix_Playing(-1) > 0;
}

void MixerAudio::tick(double now) {
  if (!open_ || opening_) return;
  if (anythingPlaying()) {
    silentSince_ = -1;
    return;
  }
  if (silentSince_ < 0) silentSince_ = now;
  if (now - silentSince_ >= kSilenceBeforeSleep) sleep();
}

double MixerAudio::idleSeconds(double now) const {
  if (!open_ || opening_) return std::numeric_limits<double>::infinity();
  const MixerApi* mix = mix_;
  if (mix->Mix_PlayingMusic() != 0) return std::numeric_limits<double>::infinity();  // plays until stopped
  if (silentSince_ < 0) return kPollWhilePlaying;
  return std::max(0.0, silentSince_ + kSilenceBeforeSleep - now);
}

// Nothing plays: the device closes (the music streams are opened again when played; the
// effects stay loaded).
void MixerAudio::sleep() {
  const MixerApi* mix = mix_;
  for (auto& [name, m] : music_)
    if (m) mix->Mix_FreeMusic(m);
  music_.clear();
  musicVoice_ = -1;
  std::fill(channelVoice_.begin(), channelVoice_.end(), -1);
  voiceChannel_.clear();
  open_ = false;
  asleep_ = true;
  silentSince_ = -1;
  closing_ = true;  // beside the game: closing waits for the device's thread to drain
  beside(&MixerAudio::closeDevice, &MixerAudio::closed);
}

MixerAudio::~MixerAudio() {
  if (opener_) SDL_WaitThread(opener_, nullptr);  // opened meanwhile, its callback never run
  const MixerApi* mix = mix_;
  if (!mix) return;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  const bool deviceOpen = mix->Mix_QuerySpec(&frequency, &format, &channels) != 0;  // not asleep
  if (deviceOpen) {
    mix->Mix_HaltMusic();
    mix->Mix_HaltChannel(-1);
  }
  for (auto& [name, m] : music_)
    if (m) mix->Mix_FreeMusic(m);
  for (auto& [name, c] : chunks_)
    if (c) mix->Mix_FreeChunk(c);
  if (deviceOpen) mix->Mix_CloseAudio();
  mix->Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::clipPath(const std::string& clip) const {
  const std::filesystem::path dir = std::filesystem::path(assetsDir_) / "sounds";
  for (const char* ext : {".ogg", ".wav"}) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    const auto path = dir / (clip + ext);
    if (std::filesystem::exists(path, ec)) return path.string();
  }
  if (log_) log_("sound: no clip named " + clip);
  return {};
}

// Failures are stored as null, so a bad clip is searched for and logged once, not on every play.
Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (const std::string path = clipPath(clip); !path.empty()) {
    // The final 1 makes the mixer close the file handle itself.
    c = mix_.load()->Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!c && log_) log_("sound: cannot load " + path + ": " + SDL_GetError());
  }
  chunks_[clip] = c;
  return c;
}

Mix_Music* MixerAudio::music(const std::string& clip) {
  if (auto it = music_.find(clip); it != music_.end()) return it->second;
  Mix_Music* m = nullptr;
  if (const std::string path = clipPath(clip); !path.empty()) {
    m = mix_.load()->Mix_LoadMUS(path.c_str());
    if (!m && log_) log_("sound: cannot load " + path + ": " + SDL_GetError());
  }
  music_[clip] = m;
  return m;
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
  if (!tried_ || opening_ || asleep_) {
    const int voice = nextVoice_++;
    waiting_.push_back({voice, clip, loop, volume});
    if (asleep_ && !opening_ && !closing_) startOpening(&MixerAudio::reopenDevice);
    return voice;
  }
  if (!open_) return -1;
  return start(clip, loop, volume, nextVoice_++);
}

int MixerAudio::start(const std::string& clip, bool loop, float volume, int voice) {
  const MixerApi* mix = mix_;
  // A volume of 0.5 becomes 64 of the mixer's 128; values outside 0 to 1 are clamped.
  const int level = int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (loop) {  // the music: one stream, decoded as it plays rather than held decoded whole
    Mix_Music* m = music(clip);
    // -1 repeats without end. There is one music stream, so a new loop replaces the old one and
    // its voice.
    if (!m || mix->Mix_PlayMusic(m, -1) != 0) return -1;
    mix->Mix_VolumeMusic(level);
    musicVoice_ = voice;
    return voice;
  }
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  // The first -1 takes any free channel, 0 means no repeats and the last -1 sets no time limit.
  // With all channels busy the sound is dropped.
  const int channel = mix->Mix_PlayChannelTimed(-1, c, 0, -1);
  if (channel < 0 || channel >= kChannels) return -1;
  mix->Mix_Volume(channel, level);
  // The channel's last sound may have ended by itself and left its entry behind. If voice 3 kept
  // channel 0 after voice 9 took it, stop(3) would silence voice 9.
  if (channelVoice_[channel] >= 0) voiceChannel_.erase(channelVoice_[channel]);
  channelVoice_[channel] = voice;
  voiceChannel_[voice] = channel;
  return voice;
}

void MixerAudio::stop(int voice) {
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  if (!open_) return;
  if (voice >= 0 && voice == musicVoice_) {
    mix_.load()->Mix_HaltMusic();
    musicVoice_ = -1;
    return;
  }
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  mix_.load()->Mix_HaltChannel(it->second);
  channelVoice_[it->second] = -1;
  voiceChannel_.erase(it);
}

bool MixerAudio::isPlaying(int voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; }))
    return true;
  if (!open_) return false;
  if (voice >= 0 && voice == musicVoice_) return mix_.load()->Mix_PlayingMusic() != 0;
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && mix_.load()->Mix_Playing(it->second) != 0;
}

}  // namespace bm

#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace bm {

namespace {
// ALSA prints several lines of its own when there is no sound card; our one log line says
// it all. ALSA is loaded by SDL at run time, so its error handler is reached the same way.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
void quietAlsa() {
#ifndef __EMSCRIPTEN__  // a browser has no ALSA, and no dlopen to look for it
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
  // The library stays loaded: SDL opens the same one.
#endif
}
}  // namespace

MixerAudio::MixerAudio(std::string assetsDir, LogFn log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)), channelVoice_(kChannels, -1) {}

std::string MixerAudio::openDevice() {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string problem = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem.empty() ? "unknown" : problem;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  return {};
}

void MixerAudio::open(Post post) {
  if (tried_) return;
  tried_ = true;
#ifdef __EMSCRIPTEN__
  post = nullptr;  // a page has one thread, and a browser's audio opens at once
#endif
  if (!post) {
    opened(openDevice());
    return;
  }
  opening_ = true;
  post_ = std::move(post);
  opener_ = SDL_CreateThread(
      [](void* self) -> int {
        auto* audio = static_cast<MixerAudio*>(self);
        std::string problem = openDevice();
        audio->post_([alive = std::weak_ptr<bool>(audio->alive_), audio, problem] {
          if (alive.lock()) audio->opened(problem);
        });
        return 0;
      },
      "audio-open", this);
  if (!opener_) {
    opening_ = false;
    opened(openDevice());
  }
}

void MixerAudio::opened(const std::string& problem) {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  opening_ = false;
  std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  if (!problem.empty()) {
    if (log_) log_("sound: no audio device (" + problem + "), playing silently");
    return;
  }
  open_ = true;
  for (const Waiting& w : waiting) start(w.clip, w.loop, w.volume, w.voice);
}

MixerAudio::~MixerAudio() {
  if (opener_) {  // opened meanwhile, its callback never run: close what it opened
    SDL_WaitThread(opener_, nullptr);
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) open_ = true;
  }
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const std::filesystem::path dir = std::filesystem::path(assetsDir_) / "sounds";
  for (const char* ext : {".ogg", ".wav"}) {
    std::error_code ec;
    const auto path = dir / (clip + ext);
    if (std::filesystem::exists(path, ec)) {
      c = Mix_LoadWAV(path.string().c_str());
      if (!c && log_) log_("sound: cannot load " + path.string() + ": " + Mix_GetError());
      break;
    }
  }
  if (!c && log_) log_("sound: no clip named " + clip);
  chunks_[clip] = c;
  return c;
}

int MixerAudio::play(const std::string& clip, bool loop, float volume) {
  if (!tried_ || opening_) {
    const int voice = nextVoice_++;
    waiting_.push_back({voice, clip, loop, volume});
    return voice;
  }
  if (!open_) return -1;
  return start(clip, loop, volume, nextVoice_++);
}

int MixerAudio::start(const std::string& clip, bool loop, float volume, int voice) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return -1;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (channelVoice_[channel] >= 0) voiceChannel_.erase(channelVoice_[channel]);
  channelVoice_[channel] = voice;
  voiceChannel_[voice] = channel;
  return voice;
}

void MixerAudio::stop(int voice) {
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  channelVoice_[it->second] = -1;
  voiceChannel_.erase(it);
}

bool MixerAudio::isPlaying(int voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; }))
    return true;
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace bm

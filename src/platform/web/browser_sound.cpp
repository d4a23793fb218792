/*
 * Plays clips through the page's Module.brindlemoorSound under voice numbers given out here.
 * Before open runs, play only queues; open then starts the queue under the numbers callers already
 * hold, and later plays go straight to the page.
 */
#include "platform/web/browser_sound.h"

#include <emscripten.h>

#include <algorithm>

namespace {

EM_JS(int, bm_js_sound_open, (const char* folder), { return Module.brindlemoorSound.open(UTF8ToString(folder)) ? 1 : 0; });
EM_JS(int, bm_js_sound_play, (int voice, const char* clip, int loop, float volume), {
  return Module.brindlemoorSound.play(voice, UTF8ToString(clip), !!loop, volume) ? 1 : 0;
});
EM_JS(void, bm_js_sound_stop, (int voice), { Module.brindlemoorSound.stop(voice); });
EM_JS(int, bm_js_sound_playing, (int voice), { return Module.brindlemoorSound.playing(voice) ? 1 : 0; });

}  // namespace

namespace bm {

BrowserSound::BrowserSound(std::string soundsDir, LogFn log) : soundsDir_(std::move(soundsDir)), log_(std::move(log)) {}

void BrowserSound::open(Post) {
  if (tried_) return;
  tried_ = true;
  open_ = bm_js_sound_open(soundsDir_.c_str()) != 0;
  // Emptied even when opening failed, so isPlaying stops reporting sounds that will not start.
  std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  if (!open_) return;
  for (const Waiting& w : waiting) start(w.clip, w.loop, w.volume, w.voice);
}

int BrowserSound::play(const std::string& clip, bool loop, float volume) {
  if (!tried_) {
    // Two plays before open get 0 and 1 and keep them; the next play gets 2.
    const int voice = nextVoice_++;
    waiting_.push_back({voice, clip, loop, volume});
    return voice;
  }
  if (!open_) return -1;
  return start(clip, loop, volume, nextVoice_++);
}

int BrowserSound::start(const std::string& clip, bool loop, float volume, int voice) {
  if (bm_js_sound_play(voice, clip.c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f)) != 0) return voice;
  // insert tells whether the name is new, so a clip played repeatedly is logged once.
  if (missing_.insert(clip).second && log_) log_("sound: no clip named " + clip);
  return -1;
}

void BrowserSound::stop(int voice) {
  // A sound stopped before open must leave the queue, or open would start it.
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  if (open_ && voice >= 0) bm_js_sound_stop(voice);
}

bool BrowserSound::isPlaying(int voice) const {
  if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; }))
    return true;
  return open_ && voice >= 0 && bm_js_sound_playing(voice) != 0;
}

}  // namespace bm

/*
 * Keeps one player object across scenes and sends every sound through it. awake decides which copy
 * becomes the instance, takeSources finds its audio sources by position, and update keeps the
 * music in step with its setting.
 */
#include "services/music_singleton.h"

#include "engine/engine.h"
#include "state/settings.h"

namespace bm {

MusicSingleton* MusicSingleton::instance = nullptr;

MusicSingleton::~MusicSingleton() {
  // The player lives as long as the engine; when the engine itself ends (a test, the
  // process shutting down) no stale pointer may stay behind.
  if (instance == this) instance = nullptr;
}

void MusicSingleton::awake() {
  if (instance && instance != this) {
    scene().destroy(object());
    return;
  }
  instance = this;
  engine().dontDestroyOnLoad(object());
  takeSources();
}

void MusicSingleton::start() {
  // Looks again, so that sources added between awake and start are found too.
  if (instance == this) takeSources();
}

// The order of the sources on the object is fixed: music, click, screenshot, success, lock. A
// missing one becomes null, which update and playEffect skip.
void MusicSingleton::takeSources() {
  const auto& sources = object().audioSources();
  auto at = [&](std::size_t k) { return k < sources.size() ? sources[k].get() : nullptr; };
  bgmusic = at(0);
  clickSound = at(1);
  takescreenshotSound = at(2);
  successSound = at(3);
  lockSound = at(4);
}

void MusicSingleton::update() {
  if (instance != this || !bgmusic) return;
  bool playing = bgmusic->isPlaying();
  // Compares with real playback, so running music is not restarted each frame, while music that
  // has stopped is started again.
  if (Settings::music == playing) return;
  if (Settings::music)
    bgmusic->play();
  else
    bgmusic->stop();
}

void MusicSingleton::playEffect(AudioSource* source) {
  if (Settings::sound && source) source->play();
}

void MusicSingleton::playClickSound() { playEffect(clickSound); }
void MusicSingleton::playTakeScreenshotSound() { playEffect(takescreenshotSound); }
void MusicSingleton::playSuccessSound() { playEffect(successSound); }

void MusicSingleton::PlayClickSound() {
  if (instance) instance->playClickSound();
}
void MusicSingleton::PlayTakeScreenshotSound() {
  if (instance) instance->playTakeScreenshotSound();
}
void MusicSingleton::PlaySuccessSound() {
  if (instance) instance->playSuccessSound();
}
void MusicSingleton::PlayLockSound() {
  if (instance) playEffect(instance->lockSound);
}

}  // namespace bm

#pragma once
// The game's one sound player: background music that follows the music setting every
// frame, and the click, screenshot, success and lock effects, played only while sound is on.
// Its object survives scene changes; a copy that a screen brings again removes itself.
#include "engine/scene_object.h"

namespace bm {

class MusicSingleton : public ComponentOf<MusicSingleton> {
 public:
  MusicSingleton() = default;
  MusicSingleton(const MusicSingleton&) = default;
  ~MusicSingleton() override;

  static MusicSingleton* Instance() { return instance; }
  // Do nothing while no sound player exists.
  static void PlayClickSound();
  static void PlayTakeScreenshotSound();
  static void PlaySuccessSound();
  // A tile locked or unlocked: softer than the click, which means a turn.
  static void PlayLockSound();

  void awake() override;
  void start() override;
  void update() override;

 private:
  void takeSources();
  void playClickSound();
  void playTakeScreenshotSound();
  void playSuccessSound();
  static void playEffect(AudioSource* source);

  static MusicSingleton* instance;
  AudioSource* bgmusic = nullptr;
  AudioSource* clickSound = nullptr;
  AudioSource* takescreenshotSound = nullptr;
  AudioSource* successSound = nullptr;
  AudioSource* lockSound = nullptr;
};

}  // namespace bm

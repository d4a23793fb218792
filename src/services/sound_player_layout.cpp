/*
 * Adds the audio sources in a fixed order and the MusicSingleton last, since that component reads
 * the sources by their position.
 */
#include "services/sound_player_layout.h"

#include "engine/scene.h"
#include "services/music_singleton.h"

namespace bm {

SceneObject& makeSoundPlayer(Scene& scene) {
  SceneObject& obj = scene.create("MusicSingleton");
  obj.addAudioSource("music", /*loop=*/true, 0.6f);
  obj.addAudioSource("click");
  obj.addAudioSource("shutter");
  obj.addAudioSource("success");
  obj.addAudioSource("lock");
  obj.add<MusicSingleton>();
  return obj;
}

}  // namespace bm

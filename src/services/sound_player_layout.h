#pragma once
// The sound player's scene object: four sound sources in the order MusicSingleton
// reads them ("music", "click", "shutter", "success") and the MusicSingleton itself.
// The main menu creates it on every visit; only the first one stays.
namespace bm {
class Scene;
class SceneObject;

SceneObject& makeSoundPlayer(Scene& scene);
}  // namespace bm

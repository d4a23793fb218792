#pragma once
// What a backend runs: the scenes to register and how the first one is loaded. The app
// entries hand the game's own setup to the backend; tests hand in scenes of their own.
#include <concepts>
#include <functional>
#include <utility>

namespace bm {

class Engine;

struct GameSetup {
  std::function<void(Engine&)> registerScenes;
  // Loads the first scene; empty: simply loads the start scene by its index.
  std::function<void(Engine&, int startScene)> start;

  GameSetup() = default;
  // Only scenes: the start scene is loaded as it is.
  template <class F>
    requires std::invocable<F&, Engine&>
  GameSetup(F scenes) : registerScenes(std::move(scenes)) {}
  GameSetup(std::function<void(Engine&)> scenes, std::function<void(Engine&, int)> startWith)
      : registerScenes(std::move(scenes)), start(std::move(startWith)) {}

  // Registers the scenes and requests the first one; nothing runs before the first frame.
  void run(Engine& engine, int startScene) const;
};

}  // namespace bm

/*
 * Scenes are registered before anything is requested, because loadScene() throws for an
 * unregistered index.
 */
#include "engine/game_setup.h"

#include "engine/engine.h"

namespace bm {

void GameSetup::run(Engine& engine, int startScene) const {
  if (registerScenes) registerScenes(engine);
  if (start)
    start(engine, startScene);
  else
    engine.loadScene(startScene);
}

}  // namespace bm

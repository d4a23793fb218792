#include "screens/scenes.h"

#include <functional>

#include "engine/engine.h"
#include "screens/look.h"
#include "screens/saved_game.h"

namespace bm {

namespace {
// Every screen but the menu starts with the level lists (the menu may have found none yet).
std::function<void(Scene&)> withLevelLists(void (*build)(Scene&)) {
  return [build](Scene& scene) {
    readLevelListsIfMissing();
    build(scene);
  };
}
}  // namespace

void registerScenes(Engine& engine) {
  installLook(engine);
  engine.registerScene(kMenuScene, buildMenuScene);
  engine.registerScene(kGameScene, withLevelLists(buildGameScene));
  engine.registerScene(kPackScene, withLevelLists(buildPackScene));
  engine.registerScene(kChooseLevelScene, withLevelLists(buildChooseLevelScene));
  engine.registerScene(kTutorialScene, withLevelLists(buildTutorialScene));
  engine.registerScene(kStatsScene, withLevelLists(buildStatsScene));
}

}  // namespace bm

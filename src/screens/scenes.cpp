#include "screens/scenes.h"

#include "engine/engine.h"
#include "screens/look.h"

namespace bm {

void registerScenes(Engine& engine) {
  installLook(engine);
  engine.registerScene(kMenuScene, buildMenuScene);
  engine.registerScene(kGameScene, buildGameScene);
  engine.registerScene(kPackScene, buildPackScene);
  engine.registerScene(kChooseLevelScene, buildChooseLevelScene);
  engine.registerScene(kTutorialScene, buildTutorialScene);
  engine.registerScene(kStatsScene, buildStatsScene);
}

}  // namespace bm

#pragma once
// The six screens, registered with the engine by build index.
#include "state/settings.h"

namespace bm {
class Engine;
class Scene;

// The build indices are the settings' scene constants; these are their names here.
inline constexpr int kMenuScene = Settings::MENU_SCENE;
inline constexpr int kGameScene = Settings::GAME_SCENE;
inline constexpr int kPackScene = Settings::PACK_SCENE;
inline constexpr int kChooseLevelScene = Settings::CHOOSE_LEVEL_SCENE;
inline constexpr int kTutorialScene = Settings::TUTORIAL_SCENE;
inline constexpr int kStatsScene = Settings::STATS_SCENE;

// Each builds its screen's layout: objects, sprites, positions, and the controller
// with its fields pointing at them.
void buildMenuScene(Scene& scene);
void buildGameScene(Scene& scene);
void buildPackScene(Scene& scene);
void buildChooseLevelScene(Scene& scene);
void buildTutorialScene(Scene& scene);
void buildStatsScene(Scene& scene);

void registerScenes(Engine& engine);
}  // namespace bm

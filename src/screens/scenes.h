#pragma once
// The five screens, registered with the engine by build index.
namespace bm {
class Engine;
class Scene;

constexpr int kMenuScene = 0;
constexpr int kGameScene = 1;
constexpr int kPackScene = 2;
constexpr int kChooseLevelScene = 3;
constexpr int kTutorialScene = 4;

// Each builds its screen's layout: objects, sprites, positions, and the controller
// with its fields pointing at them.
void buildMenuScene(Scene& scene);
void buildGameScene(Scene& scene);
void buildPackScene(Scene& scene);
void buildChooseLevelScene(Scene& scene);
void buildTutorialScene(Scene& scene);

void registerScenes(Engine& engine);
}  // namespace bm

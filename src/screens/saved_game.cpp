/*
 * Loads the player's stored state and the level lists into the static state the game keeps them
 * in, and starts the first scene. readLevelLists returns its five texts in the order
 * GameFactory::init is given them, from 5x5 to 9x9. startGame does this loading itself only when
 * the run does not begin on the menu.
 */
#include "screens/saved_game.h"

#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "platform/services.h"
#include "puzzle/game_factory.h"
#include "screens/menu_level_files.h"
#include "screens/scenes.h"
#include "services/sound_player_layout.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace bm {

void loadSavedState() {
  GameParams::getParamFromCache();
  Settings::getSoundSettingFromCache();
  Settings::getMusicSettingFromCache();
  Settings::getUnlocked8x8SettingFromCache();
  Settings::getUnlocked9x9SettingFromCache();
  Settings::getPlayedTutorialSettingFromCache();
  Settings::getUserRatedSettings();
  Settings::GetFBSaveFromCache();
  LevelStars::getFromCache();
  DailyPuzzle::getFromCache();
}

void reloadSavedState() {
  GameParams::resetToDefaults();
  Settings::resetToDefaults();
  loadSavedState();
}

std::array<std::string, 5> readLevelLists(const std::string& levelsDir) {
  return {readLevelListFile(levelsDir, "5x5.txt"), readLevelListFile(levelsDir, "6x6.txt"),
          readLevelListFile(levelsDir, "7x7.txt"), readLevelListFile(levelsDir, "8x8.txt"),
          readLevelListFile(levelsDir, "9x9.txt")};
}

void readLevelListsIfMissing() {
  // One pack with levels is enough to count the lists as read, so calls before later screens
  // return without touching the files.
  for (std::int32_t pack = 5; pack <= 9; ++pack)
    if (GameFactory::levelCount(pack) > 0) return;
  services().paths.levelsLater = false;  // arrived by now (the screens wait for them): a missing one is a fault
  const auto texts = readLevelLists(services().paths.levelsDir);
  GameFactory::init(texts[0], texts[1], texts[2], texts[3], texts[4]);
}

void startGame(Engine& engine, int startScene) {
  if (startScene != kMenuScene) {
    loadSavedState();
    const auto texts = readLevelLists(services().paths.levelsDir);
    GameFactory::init(texts[0], texts[1], texts[2], texts[3], texts[4]);
    // Indexed by scene number, so the entries must stand in the order of the scene constants. The
    // range test below leaves out the menu, and a start on the statistics screen keeps the builder
    // already registered for it.
    void (*const builders[])(Scene&) = {buildMenuScene, buildGameScene, buildPackScene, buildChooseLevelScene,
                                        buildTutorialScene};
    if (startScene > kMenuScene && startScene <= kTutorialScene) {
      auto build = builders[startScene];
      // Shared because std::function may copy its callable: every copy must see that the first
      // build is done, or a later visit would make another sound player.
      auto first = std::make_shared<bool>(true);
      engine.registerScene(startScene, [build, first](Scene& scene) {
        if (*first) makeSoundPlayer(scene);
        *first = false;
        build(scene);
      });
    }
  }
  engine.loadScene(startScene);
}

}  // namespace bm

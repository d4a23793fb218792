#pragma once
// Scenario helpers for screen tests: a fresh process-wide state with hand-made level
// lists, the game's scenes with the sound player carried by the screen under test, and
// small readers of the recorded service calls.
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/headless/headless_game.h"
#include "puzzle/game_factory.h"
#include "screens/scenes.h"
#include "services/admob_utils.h"
#include "services/sound_player_layout.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/settings.h"

namespace bm::testing {

// Level lists for packs 5 ... 9; an empty text gives a pack without levels.
using LevelLists = std::array<std::string, 5>;

// What a new process starts with, plus the given level lists.
inline void freshProcess(const LevelLists& lists) {
  GameParams::resetToDefaults();
  DailyPuzzle::resetToDefaults();
  Settings::resetToDefaults();
  AdmobUtils::resetToDefaults();
  GameFactory::init(lists[0], lists[1], lists[2], lists[3], lists[4]);
}

// A level list of `count` copies of one level string.
inline std::string repeatLevel(const std::string& level, int count) {
  std::string text = std::to_string(count);
  for (int k = 0; k < count; ++k) text += "\n" + level;
  return text;
}

// The game's scenes; the screen at `soundScene` also builds the sound player (as the
// menu does), so effect sounds are heard when a test starts on another screen.
inline HeadlessGame::SceneSetup scenesWithSoundPlayerOn(int soundScene) {
  return [soundScene](Engine& engine) {
    registerScenes(engine);
    void (*builders[])(Scene&) = {buildMenuScene, buildGameScene, buildPackScene, buildChooseLevelScene,
                                  buildTutorialScene};
    auto build = builders[soundScene];
    engine.registerScene(soundScene, [build](Scene& s) {
      makeSoundPlayer(s);
      build(s);
    });
  };
}

inline GameOptions startOn(int scene) {
  GameOptions o;
  o.startScene = scene;
  o.seed = 7;
  return o;
}

// Calls recorded for one service, optionally one operation.
inline nlohmann::ordered_json callsOf(const nlohmann::ordered_json& calls, std::string_view service,
                                      std::string_view op = {}) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& c : calls)
    if (c.value("service", "") == service && (op.empty() || c.value("op", "") == op)) out.push_back(c);
  return out;
}

// How many times a clip was started.
inline int timesPlayed(const nlohmann::ordered_json& calls, std::string_view clip) {
  int n = 0;
  for (const auto& c : callsOf(calls, "sound", "play"))
    if (c.value("clip", "") == clip) ++n;
  return n;
}

}  // namespace bm::testing

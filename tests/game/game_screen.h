#pragma once
// A game screen under test: the headless game started on the game screen with
// hand-made levels, and access to its controller.
#include <memory>
#include <string>

#include "screens/game/game_controller.h"
#include "support/game_world.h"

namespace bm::testing {

// The worked example: house -> pipe -> end tile facing away; two turns of the end tile solve it.
inline const std::string kOneRow = "1,3,110,600,1000";
// Solved as loaded: the end tile faces the house.
inline const std::string kSolvedAtStart = "1,2,110,1002";

// An unsolved n x n board: a house in the corner opening right, straight pipes, and an
// end tile in the far corner facing off the board.
inline std::string squareLevel(int n) {
  std::string s = std::to_string(n) + "," + std::to_string(n);
  for (int k = 0; k < n * n; ++k) s += k == 0 ? ",110" : k == n * n - 1 ? ",1000" : ",600";
  return s;
}

struct GameScreen {
  std::unique_ptr<HeadlessGame> game;

  // Pack 5 holds `level` (five times, so the progress can move on); starts on the game screen.
  explicit GameScreen(const std::string& level, GameOptions options = startOn(kGameScene)) {
    freshProcess({repeatLevel(level, 5), "", "", "", ""});
    start(options);
  }
  GameScreen(const LevelLists& lists, GameOptions options) {
    freshProcess(lists);
    start(options);
  }
  void start(GameOptions options) {
    options.startScene = kGameScene;
    game = std::make_unique<HeadlessGame>(options, scenesWithSoundPlayerOn(kGameScene));
    game->runFrames(1);
  }

  HeadlessGame& g() { return *game; }
  GameController& c() {
    SceneObject* host = game->engine().scene().find("GameController");
    if (!host) throw std::runtime_error("not on the game screen");
    return *host->get<GameController>();
  }
  SceneObject& obj(const std::string& name) {
    SceneObject* o = game->engine().scene().find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  const TileModel& model(int i, int j) { return *c().gameModel->tile(i, j); }
  int scene() { return game->engine().currentSceneIndex(); }
  // A point on the screen away from the board and every button.
  void tapEmpty() { game->tap(60.0f, 960.0f); }
  // Taps and lets the turn animation and its scan finish.
  void turn(const std::string& tile) {
    game->tap(tile);
    game->wait(0.25);
  }
  void solveOneRow() {
    turn("tiles[0,2]");
    turn("tiles[0,2]");
  }
};

}  // namespace bm::testing

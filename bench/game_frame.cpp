// Game screen frame time on a 9x9 board, logic only (no renderer attached): a still
// screen (in each look), frames while tiles turn, the screen's start (build, layout, first scan) and its
// description for a screen reader.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless/headless_game.h"
#include "platform/json/accessible_dump.h"
#include "puzzle/game_factory.h"
#include "screens/scenes.h"
#include "services/sound_player_layout.h"
#include "state/game_params.h"
#include "state/look_preferences.h"
#include "state/settings.h"

namespace bm {
namespace {

// A 9x9 board with every pipe shape, a tee house in the middle and a few end tiles,
// none of them joined so the level stays unsolved while it is played.
std::string board9x9() {
  std::string s = "9,9";
  for (int k = 0; k < 81; ++k) {
    int code;
    if (k == 40)
      code = 400;
    else if (k % 17 == 5)
      code = 1000 + (k % 4);
    else
      code = (6 + (k * 7) % 4) * 100 + (k % 4);
    s += "," + std::to_string(code);
  }
  return s;
}

std::unique_ptr<HeadlessGame> gameOn9x9() {
  GameParams::resetToDefaults();
  Settings::resetToDefaults();
  const std::string list = "3\n" + board9x9() + "\n" + board9x9() + "\n" + board9x9();
  GameFactory::init("", "", "", "", list);
  GameParams::currentPack = 9;
  GameOptions o;
  o.startScene = kGameScene;
  o.seed = 1;
  auto game = std::make_unique<HeadlessGame>(o, [](Engine& e) {
    registerScenes(e);
    e.registerScene(kGameScene, [](Scene& s) {
      makeSoundPlayer(s);
      buildGameScene(s);
    });
  });
  game->runFrames(1);
  game->wait(0.5);  // past the fade-in
  return game;
}

void BM_GameFrameStill(benchmark::State& state) {
  auto game = gameOn9x9();
  for (auto _ : state) game->runFrames(1);
}
BENCHMARK(BM_GameFrameStill);

// The same still frame in a look: 0 light (the draw list as the screen sets it), 1 dark, 2 dark
// with high contrast (every item recoloured, the tiles' pictures swapped for their outlined ones).
void BM_GameFrameStillInLook(benchmark::State& state) {
  auto game = gameOn9x9();
  game->prefs().setInt(LookPreferences::THEME_KEY, state.range(0) > 0 ? 1 : 0);
  game->prefs().setInt(LookPreferences::HIGH_CONTRAST_KEY, state.range(0) > 1 ? 1 : 0);
  game->runFrames(1);
  for (auto _ : state) game->runFrames(1);
}
BENCHMARK(BM_GameFrameStillInLook)->Arg(0)->Arg(1)->Arg(2);

// A tap every 12 frames, so most frames run a turn animation and every turn ends in a scan.
void BM_GameFrameWhileTurning(benchmark::State& state) {
  auto game = gameOn9x9();
  const Vec3 tile = game->screenPositionOf("tiles[3,5]");
  long k = 0;
  for (auto _ : state) {
    if (k % 12 == 0)
      game->press(tile.x, tile.y);
    else if (k % 12 == 1)
      game->release(tile.x, tile.y);
    else
      game->runFrames(1);
    ++k;
  }
}
BENCHMARK(BM_GameFrameWhileTurning);

// The frame in which the game screen loads: layout, 81 tiles, first flow scan.
void BM_GameScreenStart(benchmark::State& state) {
  auto game = gameOn9x9();
  for (auto _ : state) {
    game->engine().loadScene(kGameScene);
    game->runFrames(1);
  }
}
BENCHMARK(BM_GameScreenStart);

// The browser mirrors the screen for a screen reader after every pass that ran: it
// describes 81 cells and the buttons and compares that with what the page holds...
void BM_AccessibleViewOfGameScreen(benchmark::State& state) {
  auto game = gameOn9x9();
  AccessibleView shown;
  describeShownScreen(game->engine(), shown);
  for (auto _ : state) {
    AccessibleView view;
    describeShownScreen(game->engine(), view);
    benchmark::DoNotOptimize(view == shown);
  }
}
BENCHMARK(BM_AccessibleViewOfGameScreen);

// ... and writes it as JSON for the page only when it changed.
void BM_AccessibleViewAsJson(benchmark::State& state) {
  auto game = gameOn9x9();
  for (auto _ : state) benchmark::DoNotOptimize(dumpAccessible(game->engine()).dump());
}
BENCHMARK(BM_AccessibleViewAsJson);

}  // namespace
}  // namespace bm

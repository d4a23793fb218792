// What the window's software renderer spends on the game's own pictures at the window's
// default size (540x960): the first two draws of the menu and of the game screen with the
// picture cache warm from an earlier run (as at every start after the first), and one tap on a tile
// drawn frame by frame as the window draws it (only what changed), its turn and the flow
// scan's new pictures included. The draw lists come from the headless game.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/sdl/sdl_renderer.h"
#include "screens/scenes.h"
#include "state/settings.h"

namespace bm {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 540, kH = 960;

// Keeps a copy of every list the engine hands over (it hands one only when something changed).
struct Recorder : Renderer {
  std::vector<DrawList> lists;
  void draw(const DrawList& list) override { lists.push_back(list); }
};

struct Run {
  fs::path data = fs::temp_directory_path() / "bm_bench_sprite_draws";
  std::unique_ptr<HeadlessGame> game;
  Recorder recorder;
  explicit Run(int scene) {
    fs::remove_all(data);
    GameOptions o;
    o.dataDir = data.string();
    o.screenWidth = kW;
    o.screenHeight = kH;
    o.startScene = scene;
    o.ads = AdsMode::Never;
    o.seed = 1;
    game = std::make_unique<HeadlessGame>(o, brindlemoorGame());
    Settings::playedTutorial = true;
    game->engine().setRenderer(&recorder);
  }
  ~Run() {
    game.reset();
    fs::remove_all(data);
  }
};

// A software renderer on a surface of the window's size, as the window's own draws.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderer> renderer;
  explicit Target(const std::string& cache) {
    renderer = std::make_unique<SdlRenderer>(sdl, BM_SOURCE_DIR "/assets", nullptr);
    renderer->setPictureCache(cache);
  }
  ~Target() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

// A screen opens under its fade at full black: its first frame is one fill, the second the
// first to show the screen's pictures.
void firstDraw(benchmark::State& state, int scene) {
  Run run(scene);
  run.game->runFrames(2);
  const std::vector<DrawList> first = run.recorder.lists;
  const std::string cache = (run.data / "pictures").string();
  for (const DrawList& list : first) Target(cache).renderer->draw(list);  // fills the picture cache
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<Target>(cache);
    state.ResumeTiming();
    for (const DrawList& list : first) {
      target->renderer->draw(list);
      SDL_RenderFlush(target->sdl);
    }
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}
void BM_FirstDrawMenu(benchmark::State& state) { firstDraw(state, kMenuScene); }
void BM_FirstDrawGame(benchmark::State& state) { firstDraw(state, kGameScene); }
BENCHMARK(BM_FirstDrawMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDrawGame)->Unit(benchmark::kMillisecond);

// The tile the desktop figures click: row 3, column 2 of the first 5x5 level, a pipe.
void BM_TileTap(benchmark::State& state) {
  Run run(kGameScene);
  run.game->wait(3);  // the screen's opening animations
  const DrawList still = run.recorder.lists.back();
  run.recorder.lists.clear();
  run.game->tap("tiles[3,2]");
  run.game->wait(2);
  const std::vector<DrawList> tap = run.recorder.lists;
  const std::string cache = (run.data / "pictures").string();
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<Target>(cache);
    target->renderer->draw(still);
    target->renderer->draw(still);  // the second draw of a still screen makes its backdrop
    state.ResumeTiming();
    for (const DrawList& list : tap) {
      target->renderer->draw(list);
      SDL_RenderFlush(target->sdl);
    }
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = double(tap.size());
}
BENCHMARK(BM_TileTap)->Unit(benchmark::kMillisecond);

// One frame of the tile's turn, everything it shows already made: the frames between its
// first and last, drawn in turn over and over.
void BM_TileTurnFrame(benchmark::State& state) {
  Run run(kGameScene);
  run.game->wait(3);
  run.recorder.lists.clear();
  run.game->tap("tiles[3,2]");
  run.game->wait(0.1);  // mid-turn
  const std::vector<DrawList> turn(run.recorder.lists.begin() + 1, run.recorder.lists.end());
  Target target((run.data / "pictures").string());
  for (const DrawList& list : turn) target.renderer->draw(list);
  std::size_t k = 0;
  for (auto _ : state) {
    target.renderer->draw(turn[k++ % turn.size()]);
    SDL_RenderFlush(target.sdl);
  }
  state.counters["frames"] = double(turn.size());
}
BENCHMARK(BM_TileTurnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bm

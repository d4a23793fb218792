// One full redraw of a busy screen (a 9x9 board of art tiles, a background, labels)
// through SdlRenderer, per render driver: in a window (needs a display, e.g. Xvfb)
// and on the headless software surface used for screenshots.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/sdl/sdl_renderer.h"
#include "engine/sprite.h"

namespace {

// Builds one fixed draw list and redraws it through a single SdlRenderer, so an iteration holds
// drawing alone, with no engine or scene work. Each benchmark creates its own SDL_Renderer, lends
// it to drawLoop and destroys it only after drawLoop has returned and its SdlRenderer is gone. The
// list points at sprites got from the catalog, so drawLoop keeps both alive together.
bm::DrawList busyScreen(bm::SpriteCatalog& sprites, int w, int h) {
  bm::DrawList list;
  list.screenWidth = w;
  list.screenHeight = h;
  list.camera.background = {0.1f, 0.2f, 0.3f, 1};
  const bm::Sprite* bg = sprites.get("bg_menu");
  const bm::Sprite* tile = sprites.get("tile_7_on");
  // Dividing by the picture's height makes the background 10 units tall whatever its pixel size;
  // one factor on both axes keeps its proportions.
  list.items.push_back({bg, "", 0, bm::TextLabel::Align::Center, false,
                        bm::Affine2D::trs(0, 0, 0, 10.0f / bg->height, 10.0f / bg->height), {1, 1, 1, 1}});
  // Centres run from -2.4 to -2.4 + 8 * 0.6 = 2.4, and tiles 0.55 wide leave gaps of 0.05. Tints
  // differ from tile to tile and stay below 1 (red peaks at 0.86, blue at 0.84).
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j)
      list.items.push_back({tile, "", 0, bm::TextLabel::Align::Center, false,
                            bm::Affine2D::trs(-2.4f + j * 0.6f, -2.4f + i * 0.6f, 90.0f * ((i + j) % 4),
                                              0.55f / tile->width, 0.55f / tile->width),
                            {0.3f + 0.07f * i, 0.8f, 0.2f + 0.08f * j, 1}});
  for (int k = 0; k < 4; ++k)
    list.items.push_back({nullptr, "Move: " + std::to_string(k), 0.4f, bm::TextLabel::Align::Center, k % 2 == 0,
                          bm::Affine2D::trs(0, 3.2f + 0.5f * k, 0, 1, 1), {1, 1, 1, 1}});
  return list;
}

void drawLoop(benchmark::State& state, SDL_Renderer* r, SDL_Window* window, int w, int h) {
  bm::SpriteCatalog sprites;
  sprites.loadManifest(BM_SOURCE_DIR "/assets");
  bm::SdlRenderer renderer(r, BM_SOURCE_DIR "/assets", nullptr);
  const bm::DrawList list = busyScreen(sprites, w, h);
  renderer.draw(list);  // textures load once, outside the timing
  for (auto _ : state) {
    renderer.draw(list);
    // SDL may queue draw calls, so without a present or flush an iteration could end before its
    // drawing is done.
    if (window) SDL_RenderPresent(r);
    else SDL_RenderFlush(r);
  }
}

void BM_WindowRedraw(benchmark::State& state, const char* driver) {
  if (!SDL_getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  if (std::string(driver) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Has to be set before SDL_CreateRenderer, which reads it when given index -1.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
  SDL_Init(SDL_INIT_VIDEO);
  const int w = int(state.range(0)), h = int(state.range(1));
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, 0);
  // Flags of 0 request no vsync, so presenting isn't tied to the display's refresh.
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!r) {
    state.SkipWithError(SDL_GetError());
  } else {
    drawLoop(state, r, window, w, h);
    SDL_DestroyRenderer(r);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

void BM_OffscreenRedraw(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  drawLoop(state, r, nullptr, w, h);
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

BENCHMARK_CAPTURE(BM_WindowRedraw, software, "software")
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowRedraw, opengl, "opengl")->Args({540, 960})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenRedraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

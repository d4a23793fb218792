// One frame of a game-screen-sized scene: a 9x9 board of tiles with sprites and
// colliders under a board object, plus buttons and labels (~120 objects).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "platform/services.h"

namespace {

using namespace bm;

struct Spin : ComponentOf<Spin> {
  void update() override { ++ticks; }
  int ticks = 0;
};

class NullRenderer : public Renderer {
 public:
  void draw(const DrawList& list) override { benchmark::DoNotOptimize(list.items.data()); }
};

struct BoardScene {
  Services services;
  Engine engine{services};
  std::vector<SceneObject*> tiles;
  double now = 0;

  BoardScene() {
    engine.registerScene(0, [this](Scene& s) {
      SceneObject& board = s.create("board");
      board.transform().setLocalScale({0.9f, 0.9f, 1});
      for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
          SceneObject& t = s.create("tile", &board);
          t.transform().setLocalPosition({j - 4.0f, i - 4.0f, 0});
          t.addSprite(engine.sprites().get("tile_corner"), Color::bytes(120, 120, 120), 1);
          t.addCollider();
          t.add<Spin>();
          tiles.push_back(&t);
        }
      for (int b = 0; b < 24; ++b) {
        SceneObject& bt = s.create("button");
        bt.transform().setLocalPosition({b % 6 - 2.5f, 6.0f + b / 6, 0});
        bt.addSprite(engine.sprites().get("button"), {}, 5);
        bt.addCollider();
        if (b % 2) bt.setActive(false);
      }
      for (const char* label : {"levelText", "packText", "moveText"}) s.create(label).addText("Level: 12", 0.4f);
      for (int k = 0; k < 12; ++k) s.create("decor").addSprite(engine.sprites().get("circle"), {}, 0);
    });
    engine.loadScene(0);
    step();
  }
  void step() {
    Frame f;
    f.now = now;
    now += 1.0 / 60;
    engine.runFrame(f);
  }
};

// A still screen: every component updates, the draw list is built and found unchanged.
void BM_StillFrame(benchmark::State& state) {
  BoardScene s;
  for (auto _ : state) s.step();
  state.counters["objects"] = static_cast<double>(s.engine.allObjects().size());
}
BENCHMARK(BM_StillFrame);

// A turning tile changes the picture every frame: the list is built, differs and is handed over.
void BM_TurningFrame(benchmark::State& state) {
  BoardScene s;
  NullRenderer renderer;
  s.engine.setRenderer(&renderer);
  float angle = 0;
  for (auto _ : state) {
    angle -= 6;
    s.tiles[40]->transform().setLocalRotation(angle);
    s.step();
  }
}
BENCHMARK(BM_TurningFrame);

// The press query over the board.
void BM_OverlapPoint(benchmark::State& state) {
  BoardScene s;
  for (auto _ : state) benchmark::DoNotOptimize(s.engine.scene().overlapPoint({0.3f, -0.2f, 0}));
}
BENCHMARK(BM_OverlapPoint);

}  // namespace

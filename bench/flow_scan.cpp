// One move's flow scan on a 9x9 board: rebuild the graph, then trace it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "puzzle/flow_scan.h"
#include "puzzle/game_factory.h"

namespace {

// A 9x9 board with a house in the middle and random pipes and ends around it.
bm::GameModel randomBoard(unsigned seed) {
  std::mt19937 rng(seed);
  std::string text = "9,9";
  for (int k = 0; k < 81; ++k) {
    int type = k == 40 ? 5 : 6 + static_cast<int>(rng() % 5);
    text += ',';
    text += std::to_string(type * 100 + static_cast<int>(rng() % 4));
  }
  return *bm::GameFactory::initGameModelFromString(text);
}

struct NullListener : bm::FlowListener {
  int calls = 0;
  void tileStatusChanged(int, int) override { ++calls; }
  void levelSolved() override { ++calls; }
};

void BM_FlowScanMove9x9(benchmark::State& state) {
  bm::GameModel board = randomBoard(7);
  bm::FlowScan scan;
  NullListener listener;
  scan.setListener(&listener);
  int k = 0;
  for (auto _ : state) {
    board.tile(k / 9, k % 9)->rotate();  // one move
    k = (k + 1) % 81;
    scan.initGraphs(board);
    benchmark::DoNotOptimize(scan.scanGraph(board));
  }
  benchmark::DoNotOptimize(listener.calls);
}
BENCHMARK(BM_FlowScanMove9x9);

}  // namespace

// Par when a level loads: the solver run by the game screen's start, on the shipped level
// that takes it longest in each pack (deduction fixes every shipped level without a guess,
// so the slowest is found by timing each), and round a whole pack.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "levels/game_bridge.h"
#include "levels/scoring.h"
#include "levels/solver.h"

namespace {

std::vector<bm::GameModel> shippedModels(int pack) {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
  std::vector<bm::GameModel> models;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line))
    if (auto m = bm::levelgen::modelFromLevelString(line)) models.push_back(*m);
  return models;
}

void BM_ParHardestLevel(benchmark::State& state) {
  const auto models = shippedModels(static_cast<int>(state.range(0)));
  if (models.empty()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  std::size_t hardest = 0;
  double slowest = -1;
  for (std::size_t k = 0; k < models.size(); ++k) {
    double best = 1e9;
    for (int rep = 0; rep < 5; ++rep) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(bm::levelgen::parOf(models[k]));
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    if (best > slowest) slowest = best, hardest = k;
  }
  state.counters["level"] = static_cast<double>(hardest + 1);
  state.counters["nodes"] = static_cast<double>(bm::levelgen::solveLevel(*bm::levelgen::boardFromModel(models[hardest])).nodes);
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::parOf(models[hardest]));
}

void BM_ParRoundThePack(benchmark::State& state) {
  const auto models = shippedModels(static_cast<int>(state.range(0)));
  if (models.empty()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::parOf(models[k++ % models.size()]));
}

// A hand-made 32x32 board of pipes in random directions: the search gives up by the clock
// (it spent 3.7 s on its node budget before).
void BM_ParHandMade32x32(benchmark::State& state) {
  std::mt19937 rng(1);
  const char* kinds[] = {"6", "7", "8", "8", "9"};
  std::string level = "32,32";
  for (int c = 0; c < 32 * 32; ++c)
    level += c == 0 ? std::string(",410")
                    : rng() % 10 == 0 ? ",100" + std::to_string(rng() % 4)
                                      : "," + std::string(kinds[rng() % 5]) + "0" + std::to_string(rng() % 4);
  const auto model = bm::levelgen::modelFromLevelString(level);
  if (!model) {
    state.SkipWithError("the board does not parse");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::parOf(*model));
}

}  // namespace

BENCHMARK(BM_ParHardestLevel)->DenseRange(5, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParRoundThePack)->DenseRange(5, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParHandMade32x32)->Unit(benchmark::kMillisecond);

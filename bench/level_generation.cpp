// Time to make one unique level, per board size: full boards (the end of each pack, the
// hardest case) and boards from the middle of a pack, with no difficulty aimed at; and a
// shipped last level, which looks for boards of its difficulty (3 to 4 steps past edge
// matching) and weighs 12 of them. One level per repetition, so the median aggregate is the
// median time per level. A whole pack on six threads, as levelgen makes it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "shipped_boards.h"
#include "levels/generator.h"
#include "levels/level_profile.h"
#include "levels/prng.h"
#include "levels/solver.h"

namespace {

void generate(benchmark::State& state, int level, bool oneCandidate) {
  const int pack = static_cast<int>(state.range(0));
  auto profile = bm::levelgen::profileFor(pack, level);
  if (oneCandidate) profile.difficulty = -1;
  static std::uint64_t seed = 1;
  for (auto _ : state) {
    auto made = bm::levelgen::generateLevel(pack, profile, bm::levelgen::mixSeed(0xB3, seed++));
    benchmark::DoNotOptimize(made.par);
  }
}

// One unique level.
void BM_FullBoard(benchmark::State& state) { generate(state, bm::levelgen::kPackLength, true); }
void BM_MidPackBoard(benchmark::State& state) { generate(state, bm::levelgen::kPackLength / 2, true); }
// A shipped last level.
void BM_LastLevelOfPack(benchmark::State& state) { generate(state, bm::levelgen::kPackLength, false); }

void BM_WholePack(benchmark::State& state) {
  const int pack = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::generatePack(pack, bm::levelgen::kPackLength, 7, {}, 6).size());
}

// Exact solution count of a shipped level (with the game's confirmation), by pack: the
// checker's cost per level. One shipped level per iteration, round the list.
void BM_SolveShipped(benchmark::State& state) {
  const int pack = static_cast<int>(state.range(0));
  const std::vector<bm::levelgen::Board> boards = shippedBoards(pack);
  if (boards.empty()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::solveLevel(boards[k++ % boards.size()]).count);
}

}  // namespace

BENCHMARK(BM_FullBoard)->DenseRange(5, 9)->Iterations(1)->Repetitions(501)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MidPackBoard)->DenseRange(5, 9)->Iterations(1)->Repetitions(501)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastLevelOfPack)->DenseRange(5, 9)->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePack)->DenseRange(5, 9)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveShipped)->DenseRange(5, 9)->Unit(benchmark::kMicrosecond);

// The hint's deductions: every step of a shipped board explained from its givens, as a hint
// press works them out, on the 9x9 level that needs the most steps and round the whole pack;
// and the level checker's measure of the same boards (the same rules, counted).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "levels/deduction.h"
#include "levels/deduction_explainer.h"
#include "shipped_boards.h"

namespace {

void BM_DeductionsMostStepsLevel(benchmark::State& state) {
  const auto boards = shippedBoards(static_cast<int>(state.range(0)));
  if (boards.empty()) {
    state.SkipWithError("no shipped levels");
    return;
  }
  std::size_t most = 0, steps = 0;
  for (std::size_t k = 0; k < boards.size(); ++k)
    if (auto n = bm::levelgen::explainDeductions(boards[k]).steps.size(); n > steps) most = k, steps = n;
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::explainDeductions(boards[most]));
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_DeductionsMostStepsLevel)->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_DeductionsWholePack(benchmark::State& state) {
  const auto boards = shippedBoards(static_cast<int>(state.range(0)));
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::explainDeductions(boards[k++ % boards.size()]));
}
BENCHMARK(BM_DeductionsWholePack)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_DeductionProfileWholePack(benchmark::State& state) {
  const auto boards = shippedBoards(static_cast<int>(state.range(0)));
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bm::levelgen::deductionProfile(boards[k++ % boards.size()]));
}
BENCHMARK(BM_DeductionProfileWholePack)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

// Making the daily board on the device, by size: one board per iteration, each from another
// date of the weekday that gives that size, so the figure is a mean over many days' boards.
#include <benchmark/benchmark.h>

#include <chrono>

#include "levels/daily_board.h"

namespace {

using namespace std::chrono;

void BM_DailyBoard(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  // The first day of 2027 with that size (2027-01-04 is a Monday).
  sys_days day = sys_days{2027y / January / 4};
  while (bm::levelgen::dailyBoardSide(year_month_day{day}) != side) day += days(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bm::levelgen::dailyLevel(year_month_day{day}).par);
    day += weeks(1);
  }
}

}  // namespace

BENCHMARK(BM_DailyBoard)->DenseRange(5, 9)->Unit(benchmark::kMillisecond);

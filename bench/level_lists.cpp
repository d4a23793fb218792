// Parsing the five level lists (300 levels each) and every level string in them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "puzzle/game_factory.h"

namespace {

// The text opens with the level count, then each level starts a new CRLF line of "side,side," and
// side × side tile codes. The seed alone drives the generator, so repeated runs parse the same
// text.
std::string syntheticList(int side, int levels, unsigned seed) {
  std::mt19937 rng(seed);
  std::string text = std::to_string(levels);
  for (int l = 0; l < levels; ++l) {
    text += "\r\n";
    text += std::to_string(side);
    text += ',';
    text += std::to_string(side);
    for (int k = 0; k < side * side; ++k) {
      text += ',';
      // Hundreds run from 0 to 10, tens are 0 or 1 and units 0 to 3: draws of 7, 1 and 3 give 713,
      // and the largest code is 1013.
      text += std::to_string(static_cast<int>(rng() % 11) * 100 + static_cast<int>(rng() % 2) * 10 +
                             static_cast<int>(rng() % 4));
    }
  }
  return text + "\r\n";
}

// Each list is seeded with its own side.
struct Lists {
  std::string x5 = syntheticList(5, 300, 5), x6 = syntheticList(6, 300, 6), x7 = syntheticList(7, 300, 7),
              x8 = syntheticList(8, 300, 8), x9 = syntheticList(9, 300, 9);
};

void BM_InitFiveLists(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count, and the text need be built only once.
  static const Lists lists;
  for (auto _ : state) {
    bm::GameFactory::init(lists.x5, lists.x6, lists.x7, lists.x8, lists.x9);
    benchmark::DoNotOptimize(bm::GameFactory::gameStrings9x9.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(lists.x5.size() + lists.x6.size() + lists.x7.size() +
                                                    lists.x8.size() + lists.x9.size()));
}
BENCHMARK(BM_InitFiveLists);

void BM_ParseEveryLevel(benchmark::State& state) {
  static const Lists lists;
  // The lookups below read what init stored, so it has to run first; outside the loop, its cost
  // stays out of the figure.
  bm::GameFactory::init(lists.x5, lists.x6, lists.x7, lists.x8, lists.x9);
  for (auto _ : state)
    for (int pack = 5; pack <= 9; ++pack)
      for (int level = 1; level <= 300; ++level)
        benchmark::DoNotOptimize(bm::GameFactory::getGameModelByLevel(level, pack));
  // 5 packs × 300 levels per iteration; change it together with the loop bounds or the rate is
  // wrong.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1500);
}
BENCHMARK(BM_ParseEveryLevel);

void BM_ParseOne9x9Level(benchmark::State& state) {
  static const Lists lists;
  bm::GameFactory::init(lists.x5, lists.x6, lists.x7, lists.x8, lists.x9);
  for (auto _ : state) benchmark::DoNotOptimize(bm::GameFactory::getGameModelByLevel(150, 9));
}
BENCHMARK(BM_ParseOne9x9Level);

}  // namespace

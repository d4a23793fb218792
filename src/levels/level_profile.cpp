#include "levels/level_profile.h"

#include <algorithm>
#include <vector>

namespace bm::levelgen {
namespace {

// Levels come in runs of ten whose difficulties add up to the climb's over the run, easier
// ones first: whole steps cannot follow a slow line one level at a time.
constexpr int kRun = 10;

double climbTop(int pack) { return pack >= 9 ? 4.0 : pack == 8 ? 3.5 : 3.0; }

int targetFor(int pack, int level, int packLength) {
  const int intro = introLevels(packLength);
  const int first = intro + 1 + (level - intro - 1) / kRun * kRun;
  const int last = std::min(first + kRun - 1, packLength);
  const int top = static_cast<int>(climbTop(pack) + 0.999);
  std::vector<int> run;
  double sum = 0;
  int given = 0;
  for (int k = first; k <= last; ++k) {
    sum += climbFor(pack, k, packLength);
    const int v = std::clamp(static_cast<int>(sum + 0.5) - given, 0, top);
    given += v;
    run.push_back(v);
  }
  std::sort(run.begin(), run.end());
  return run[static_cast<std::size_t>(level - first)];
}

}  // namespace

double climbFor(int pack, int level, int packLength) {
  const int intro = introLevels(packLength);
  const double top = climbTop(pack);
  const double u = packLength > intro ? std::clamp(static_cast<double>(level - intro) / (packLength - intro), 0.0, 1.0) : 1.0;
  return top * (0.1 + 0.9 * u);
}

LevelProfile profileFor(int pack, int level, int packLength) {
  const int cells = pack * pack;
  const double t = packLength > 1 ? std::clamp(static_cast<double>(level - 1) / (packLength - 1), 0.0, 1.0) : 1.0;
  LevelProfile p;
  // Small boards first, a pipe on every cell from a third of the pack on.
  const int first = 4 + 2 * (pack - 5);
  const double u = std::min(1.0, t / kFullFrom);
  p.tiles = first + static_cast<int>((cells - first) * u + 0.5);
  p.tiles = std::clamp(p.tiles, 2, cells);
  p.maxDegree = t < 0.25 ? 3 : 4;
  p.maxBranches = static_cast<int>(t * 60.0);
  p.straightness = 0.8 - 0.6 * t;
  // From about half a turn per tile to nearly two, reached at 60% of the pack.
  p.par = std::max(2, static_cast<int>(p.tiles * (0.6 + 1.1 * std::min(1.0, t / 0.6)) + 0.5));
  // Past the introduction the boards are full and the climb is in the deduction. Plain
  // arithmetic, no pow(), so that every machine writes the same packs.
  if (level > introLevels(packLength) && level <= packLength) {
    p.difficulty = targetFor(pack, level, packLength);
    p.candidates = 4 + 8 * (level - introLevels(packLength)) / std::max(1, packLength - introLevels(packLength));
    p.searchLimit = 200000;
  }
  return p;
}

}  // namespace bm::levelgen

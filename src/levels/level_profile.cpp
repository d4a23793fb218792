#include "levels/level_profile.h"

#include <algorithm>

namespace bm::levelgen {

LevelProfile profileFor(int pack, int level, int packLength) {
  const int cells = pack * pack;
  const double t = packLength > 1 ? std::clamp(static_cast<double>(level - 1) / (packLength - 1), 0.0, 1.0) : 1.0;
  LevelProfile p;
  // Small boards first, growing steadily; the board is full from 85% of the pack on.
  const int first = 4 + 2 * (pack - 5);
  const double u = std::min(1.0, t / 0.85);
  p.tiles = first + static_cast<int>((cells - first) * u + 0.5);
  p.tiles = std::clamp(p.tiles, 2, cells);
  p.maxDegree = t < 0.25 ? 3 : 4;
  p.maxBranches = static_cast<int>(t * 60.0);
  p.straightness = 0.8 - 0.6 * t;
  // From about half a turn per tile to nearly two, reached at 60% of the pack.
  p.par = std::max(2, static_cast<int>(p.tiles * (0.6 + 1.1 * std::min(1.0, t / 0.6)) + 0.5));
  // Later levels pick, among a few boards, the one where looking at a tile and its
  // neighbours is not enough: loops and closed-off groups must be reasoned out.
  p.candidates = 1 + (t >= 0.4) + (t >= 0.7);
  return p;
}

}  // namespace bm::levelgen

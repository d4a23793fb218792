#include "levels/level_profile.h"

#include <algorithm>

namespace bm::levelgen {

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
  // Once the board is full, difficulty grows by reasoning: each level keeps, of more and
  // more candidate boards, the one where looking at a tile and its neighbours fixes least.
  const double v = std::max(0.0, (t - kFullFrom) / (1.0 - kFullFrom));
  // The best of n grows about as log n, so n doubles at even steps for a steady climb:
  // 1, 2, 4 ... 2^kCandidateDoublings, straight lines between the powers of two. Plain
  // arithmetic, no pow(), so that every machine writes the same packs.
  const double steps = v * kCandidateDoublings;
  const int whole = static_cast<int>(steps);
  p.candidates = static_cast<int>((1 << whole) * (1.0 + (steps - whole)) + 0.5);
  return p;
}

}  // namespace bm::levelgen

#pragma once
// Solution counter for tests, independent of the solver: tries every orientation of every
// tile and traces the flow itself. Only for boards with few tiles.
#include <string_view>
#include <vector>

#include "puzzle/game_model.h"

namespace bm::levelgen::testing {

struct BruteForce {
  long solutions = 0;
  std::vector<int> dirs;  // of the first solution, per cell
};

// Counts orientation assignments (each tile up to its symmetry) under which the flow reaches
// every end tile; stops counting at `cap`.
BruteForce bruteForceCount(const GameModel& model, long cap = 1000000);

}  // namespace bm::levelgen::testing

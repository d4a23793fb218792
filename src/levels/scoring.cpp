/*
 * Finds par by solving the loaded board, and grades move counts against it.
 */
#include "levels/scoring.h"

#include <algorithm>

#include "levels/game_bridge.h"
#include "levels/solver.h"

namespace bm::levelgen {

std::optional<int> parOf(const GameModel& loaded, long nodeBudget, SearchTime timeBudget) {
  auto board = boardFromModel(loaded);
  if (!board) return std::nullopt;
  SolveResult r = solveLevel(*board, nodeBudget, timeBudget);
  if (r.count != 1 || !r.confirmed) return std::nullopt;
  return r.par;
}

int starsFor(int moves, int par) {
  if (moves <= par) return 3;
  // Par 10 allows 5 extra moves: 15 earn two stars, 16 earn one.
  if (moves <= par + std::max(2, par / 2)) return 2;
  return 1;
}

}  // namespace bm::levelgen

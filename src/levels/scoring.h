#pragma once
// How a solve is scored: par, the fewest quarter turns (each tile turned whichever way is
// shorter) that solve the level as loaded, and the stars a number of moves earns against it.
#include <optional>

#include "levels/search_deadline.h"
#include "puzzle/game_model.h"

namespace bm::levelgen {

// Search budget that keeps a damaged or hand-made board from stalling a screen's start;
// every shipped level needs a few hundred nodes at most.
constexpr long kParNodeBudget = 200'000;
// And the time it may take at most: a node of a 32x32 board costs several microseconds.
constexpr SearchTime kParTimeBudget = std::chrono::milliseconds(5);

// Par of a board as loaded: the quarter turns, clockwise or back, from each tile's direction
// to its direction in the one solution (a straight's two ways and a cross count alike). None when
// the board has no single solution within the budgets.
std::optional<int> parOf(const GameModel& loaded, long nodeBudget = kParNodeBudget,
                         SearchTime timeBudget = kParTimeBudget);

// 3 stars at par or better, 2 within par + max(2, par / 2), else 1.
int starsFor(int moves, int par);

}  // namespace bm::levelgen

#pragma once
// Counts the solutions of a level under the game's rule: orientation assignments (each tile
// up to its own symmetry) under which the flow from the house reaches every end tile.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/level_board.h"
#include "levels/search_deadline.h"

namespace bm::levelgen {

struct SolveResult {
  int count = 0;            // 0, 1, or 2 for "two or more"; -1 when the search gave up (nodes or time)
  std::vector<int> dirs;    // the solution's direction per cell when count is 1
  int par = 0;              // fewest quarter turns, either way, from the loaded board to the solution
  bool treeRule = false;    // solved by tree deduction rather than by tracing the flow
  bool confirmed = false;   // the game's own flow scan finds the solution solved
  long nodes = 0;           // search nodes visited
};

// A unique solution is turned in with the game's quarter turns and confirmed by the game's
// flow scan before it is reported.
SolveResult solveLevel(const Board& b, long nodeBudget = 5'000'000, SearchTime timeBudget = kNoTimeLimit);

// The same for a level string read by the game's parser; none when it does not parse or
// leaves cells without a tile.
std::optional<SolveResult> solveLevelString(std::string_view level, long nodeBudget = 5'000'000);

// Par: the fewest quarter turns that bring each tile from its loaded direction to dirs,
// each tile turned whichever way is shorter (a corner three taps short is one turn back).
int parFor(const Board& loaded, const std::vector<int>& dirs);

// The clockwise taps alone, as a player without the anticlockwise turn makes them.
int clockwiseTapsFor(const Board& loaded, const std::vector<int>& dirs);

// True when the board's openings add up as those of a tree: one house, every tile type
// known, and 2*(tiles-1) openings in all. Such boards are solved by tree deduction.
bool hasTreeBudget(const Board& b);

}  // namespace bm::levelgen

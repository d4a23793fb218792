#pragma once
// The deductions a player can follow, one tile at a time, from a board's givens alone: the
// tile shapes, the house and the border (never the directions the tiles stand in now, which
// may be wrong). Each step names the tile it narrows, the rule that fired and what made it
// fire, so a hint can point at a tile and say why it must turn the way it must.
//
// The rules are deduction_rules.h's, which the level checker's measure uses too; this is the
// order a player takes them in. They assume what every shipped board has: one solution in
// which every tile is reached, so every opening meets an opening and the tiles form one tree
// from the house.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/deduction_rules.h"
#include "levels/level_board.h"

namespace bm::levelgen {

// In the order a player tries them.
enum class DeductionRule : std::uint8_t {
  Border,       // an opening cannot face the edge of the board
  Neighbour,    // an opening must meet an opening, a closed side a closed side (or a blank)
  Loop,         // a turn that would close a loop is impossible
  ClosedGroup,  // a turn that would shut a group of tiles off from the rest is impossible
};

struct DeductionStep {
  int cell = -1;
  DeductionRule rule = DeductionRule::Border;
  std::uint16_t before = 0;  // opening masks still possible before the step (bit m: mask m)
  std::uint16_t after = 0;   // and after it
  std::vector<DeductionCause> causes;  // Border, Neighbour: the sides that narrowed it; Loop: that close it
  std::uint8_t ruledOut = 0;  // Loop, ClosedGroup: the openings of a turn the rule ruled out
  int groupSize = 0;          // ClosedGroup: tiles the turn would have shut off
};

struct Deductions {
  std::vector<DeductionStep> steps;
  std::vector<std::uint16_t> domains;  // per cell, what is left when no rule fires any more
  bool solved = false;                 // every tile down to one turn
  bool contradiction = false;          // some tile has no turn left: not a board of that kind
};

// Every rule is on unless a test turns one off to show what the others cannot do.
struct DeductionRules {
  bool loop = true;
  bool closedGroup = true;
};

Deductions explainDeductions(const Board& givens, DeductionRules rules = {});

// The direction a tile must stand in once its domain is down to one mask; -1 otherwise.
int solvedDirection(const Board& givens, const std::vector<std::uint16_t>& domains, int cell);

// What a player reads: "The corner in row 2, column 3: its top faces the edge, and the
// straight to its left opens toward it, so it must open left and down." Rows are counted from
// the top of the board as it shows, columns from the left, both from 1.
std::string stepText(const Board& givens, const DeductionStep& step);

// "the corner in row 2, column 3"
std::string tilePlace(const Board& givens, int cell);

}  // namespace bm::levelgen

#pragma once
// A board's identity up to rotation and mirror image: the smallest of its eight (square) or
// four (oblong) images, so two levels that are turned or mirrored copies get the same key.
#include <string>

#include "levels/level_board.h"

namespace bm::levelgen {

// Key of the board as it stands (kinds and openings of every cell, not tile codes).
std::string symmetryKey(const Board& b);

// The board transformed by symmetry t (0..7): a turned or mirrored copy.
Board transformBoard(const Board& b, int t);

}  // namespace bm::levelgen

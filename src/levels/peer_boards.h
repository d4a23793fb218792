#pragma once
// Boards of the peer, Net from the Portable Puzzle Collection, read from the descriptions
// its `--generate` writes ("NxN:" then a hex digit per tile, bit 1 right, 2 up, 4 left,
// 8 down), so they are measured by the same code as our levels.
#include <optional>
#include <string_view>

#include "levels/level_board.h"

namespace bm::levelgen {

// The board of one description (its source, the middle tile, as the house); none for a
// description with wrapping, barriers or a tile that is not a pipe.
std::optional<Board> boardFromNetDescription(std::string_view line);

}  // namespace bm::levelgen

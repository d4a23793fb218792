#pragma once
// The generator's own compact board: one byte-sized record per cell, parsed from and
// written to the game's level string form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/tile_shapes.h"

namespace bm::levelgen {

struct Cell {
  int type = 0;  // the game's tile type as written in the level string
  int status = 0;
  int dir = 0;
  Kind kind = Kind::Blank;
  Shape shape = Shape::None;

  std::uint8_t mask() const { return openingMask(shape, dir); }
  int code() const { return type * 100 + status * 10 + dir; }
};

struct Board {
  int rows = 0;
  int cols = 0;
  std::vector<Cell> cells;  // row-major, row 0 first

  int size() const { return rows * cols; }
  Cell& at(int i, int j) { return cells[static_cast<std::size_t>(i * cols + j)]; }
  const Cell& at(int i, int j) const { return cells[static_cast<std::size_t>(i * cols + j)]; }
  // Neighbour cell index in direction d, -1 off the board.
  int neighbour(int c, int d) const {
    int i = c / cols + DIRECTION_DI[d], j = c % cols + DIRECTION_DJ[d];
    return (i < 0 || j < 0 || i >= rows || j >= cols) ? -1 : i * cols + j;
  }
};

Cell cellFromCode(int code);
Cell makeCell(Kind kind, Shape shape, int dir);

// Parses "rows,cols,code,..."; none unless every part is an integer and there are
// exactly rows*cols codes.
std::optional<Board> parseLevel(std::string_view text);
std::string toLevelString(const Board& b);

// Flow from the source house (the last house in row-major order) through tiles that
// open toward each other, as the game traces it. Returns the reached cells.
std::vector<bool> traceFlow(const Board& b);
bool allEndsReached(const Board& b);

}  // namespace bm::levelgen

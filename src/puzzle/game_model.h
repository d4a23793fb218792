#pragma once
// One level's board: its size and a row-major grid of cells, each holding a
// tile or nothing (a cell the level string left without a code).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/tile_model.h"

namespace bm {

class GameModel {
 public:
  GameModel() = default;
  // A board of row x col empty cells (none when either count is not positive).
  GameModel(std::int32_t row, std::int32_t col);

  std::int32_t row() const { return row_; }
  std::int32_t col() const { return col_; }

  // The tile at (i, j); null for an empty cell or a cell off the board. The
  // pointer stays valid while the model lives and is not copied (moves keep it).
  TileModel* tile(std::int32_t i, std::int32_t j);
  const TileModel* tile(std::int32_t i, std::int32_t j) const;
  // Stores `t` at (i, j) and sets its i and j; ignored off the board.
  void setTile(std::int32_t i, std::int32_t j, const TileModel& t);

  bool onBoard(std::int32_t i, std::int32_t j) const { return i >= 0 && j >= 0 && i < row_ && j < col_; }
  std::int32_t cellCount() const { return static_cast<std::int32_t>(tileModels_.size()); }

  // Row-major cells: index i * col + j.
  std::vector<std::optional<TileModel>>& tileModels() { return tileModels_; }
  const std::vector<std::optional<TileModel>>& tileModels() const { return tileModels_; }

  // "row col\n" then each row from 0 up: every tile's text followed by a space,
  // a line feed after the row. An empty cell is written as "()".
  std::string toString() const;

 private:
  std::int32_t row_ = 0;
  std::int32_t col_ = 0;
  std::vector<std::optional<TileModel>> tileModels_;
};

}  // namespace bm

/*
 * Keeps a board in one row-major vector sized at construction, with a bounds test before each
 * index is computed. Access off the board gives null or does nothing, so callers may probe
 * neighbours without testing first.
 */
#include "puzzle/game_model.h"

namespace bm {

GameModel::GameModel(std::int32_t row, std::int32_t col) : row_(row), col_(col) {
  if (row > 0 && col > 0)
    tileModels_.resize(static_cast<std::size_t>(row) * static_cast<std::size_t>(col));
}

TileModel* GameModel::tile(std::int32_t i, std::int32_t j) {
  if (!onBoard(i, j)) return nullptr;
  auto& cell = tileModels_[static_cast<std::size_t>(i) * static_cast<std::size_t>(col_) + static_cast<std::size_t>(j)];
  return cell ? &*cell : nullptr;
}

const TileModel* GameModel::tile(std::int32_t i, std::int32_t j) const {
  // Shares the lookup above, which changes nothing itself; the pointer becomes const again on
  // return.
  return const_cast<GameModel*>(this)->tile(i, j);
}

void GameModel::setTile(std::int32_t i, std::int32_t j, const TileModel& t) {
  if (!onBoard(i, j)) return;
  auto& cell = tileModels_[static_cast<std::size_t>(i) * static_cast<std::size_t>(col_) + static_cast<std::size_t>(j)];
  cell = t;
  // Must follow the assignment, which copies t's own i and j; a tile fresh from fromCode has 0 for
  // both.
  cell->setI(i);
  cell->setJ(j);
}

std::string GameModel::toString() const {
  std::string out = std::to_string(row_) + " " + std::to_string(col_) + "\n";
  for (std::int32_t i = 0; i < row_; ++i) {
    for (std::int32_t j = 0; j < col_; ++j) {
      const TileModel* t = tile(i, j);
      out += t ? t->toString() : "()";
      out += ' ';
    }
    out += '\n';
  }
  return out;
}

}  // namespace bm

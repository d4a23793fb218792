/*
 * Turns and mirrors boards through one table of coordinate formulas. Cells go straight through the
 * table and openings go through it as unit steps, so a tile and its openings move together. The
 * key writes each image that keeps the board's dimensions as a string and keeps the smallest.
 */
#include "levels/board_symmetry.h"

#include <array>

namespace bm::levelgen {
namespace {

// Where symmetry t sends cell (i, j) of an r x c board; the image is c x r when t swaps axes.
std::array<int, 2> mapCell(int t, int i, int j, int r, int c) {
  switch (t) {
    case 0: return {i, j};
    case 1: return {j, r - 1 - i};
    case 2: return {r - 1 - i, c - 1 - j};
    case 3: return {c - 1 - j, i};
    case 4: return {i, c - 1 - j};
    case 5: return {r - 1 - i, j};
    case 6: return {j, i};
    default: return {c - 1 - j, r - 1 - i};
  }
}

bool swapsAxes(int t) { return t == 1 || t == 3 || t == 6 || t == 7; }

// Maps the centre of a 3 x 3 board and its neighbour, so both points stay on the board, then reads
// the direction off their difference. With t = 1 the step (0, 1) becomes (1, 0).
int mapDirection(int t, int d) {
  auto p = mapCell(t, 1, 1, 3, 3);
  auto q = mapCell(t, 1 + DIRECTION_DI[d], 1 + DIRECTION_DJ[d], 3, 3);
  for (int k = 0; k < 4; ++k)
    if (q[0] - p[0] == DIRECTION_DI[k] && q[1] - p[1] == DIRECTION_DJ[k]) return k;
  return d;
}

std::uint8_t mapMask(int t, std::uint8_t m) {
  std::uint8_t out = 0;
  for (int d = 0; d < 4; ++d)
    if (m & (1 << d)) out = static_cast<std::uint8_t>(out | (1 << mapDirection(t, d)));
  return out;
}

}  // namespace

Board transformBoard(const Board& b, int t) {
  Board out;
  out.rows = swapsAxes(t) ? b.cols : b.rows;
  out.cols = swapsAxes(t) ? b.rows : b.cols;
  out.cells.resize(b.cells.size());
  for (int i = 0; i < b.rows; ++i)
    for (int j = 0; j < b.cols; ++j) {
      Cell cell = b.at(i, j);
      auto p = mapCell(t, i, j, b.rows, b.cols);
      if (cell.shape != Shape::None && cell.shape != Shape::Cross) {
        int d = directionForMask(cell.shape, mapMask(t, cell.mask()));
        if (d >= 0) cell.dir = d;
      }
      out.at(p[0], p[1]) = cell;
    }
  return out;
}

std::string symmetryKey(const Board& b) {
  std::string best;
  for (int t = 0; t < 8; ++t) {
    // On an oblong board only t = 0, 2, 4 and 5 keep the dimensions, so only those images compete.
    if (swapsAxes(t) && b.rows != b.cols) continue;
    std::string key(b.cells.size(), '\0');
    for (int i = 0; i < b.rows; ++i)
      for (int j = 0; j < b.cols; ++j) {
        const Cell& cell = b.at(i, j);
        auto p = mapCell(t, i, j, b.rows, b.cols);
        int cols = swapsAxes(t) ? b.rows : b.cols;
        // The openings fill the low four bits and the kind sits above them: kind 2 with mask 5
        // gives 37.
        key[static_cast<std::size_t>(p[0] * cols + p[1])] =
            static_cast<char>(static_cast<int>(cell.kind) * 16 + mapMask(t, cell.mask()));
      }
    if (best.empty() || key < best) best = key;
  }
  return best;
}

}  // namespace bm::levelgen

/*
 * Turns one text description into a board, or into nothing as soon as a part doesn't fit. The size
 * before the colon fixes how many tile digits must follow, and each digit becomes a shape and a
 * direction.
 */
#include "levels/peer_boards.h"

#include <charconv>

namespace bm::levelgen {

std::optional<Board> boardFromNetDescription(std::string_view line) {
  const std::size_t colon = line.find(':');
  const std::size_t x = line.find('x');
  if (colon == std::string_view::npos || x == std::string_view::npos || x > colon) return std::nullopt;
  int w = 0, h = 0;
  // The number must fill all the text up to the separator. An empty or overflowing one leaves 0
  // and fails the size test below.
  if (std::from_chars(line.data(), line.data() + x, w).ptr != line.data() + x) return std::nullopt;
  if (std::from_chars(line.data() + x + 1, line.data() + colon, h).ptr != line.data() + colon) return std::nullopt;
  const std::string_view tiles = line.substr(colon + 1);
  // Text after the last tile, even a line break, makes the length wrong.
  if (w < 2 || h < 2 || w * h > 256 || tiles.size() != static_cast<std::size_t>(w * h)) return std::nullopt;
  Board b;
  b.rows = h;
  b.cols = w;
  b.cells.resize(static_cast<std::size_t>(w * h));
  // On 5x5 this is 2 * 5 + 2 = 12, the centre.
  const int source = (h / 2) * w + w / 2;
  for (int c = 0; c < w * h; ++c) {
    const char ch = tiles[static_cast<std::size_t>(c)];
    int m = -1;
    if (ch >= '0' && ch <= '9') m = ch - '0';
    if (ch >= 'a' && ch <= 'f') m = ch - 'a' + 10;
    // Net's bits (right, up, left, down) are our directions 0..3 with up as row - 1.
    const Shape s = m > 0 ? shapeForMask(static_cast<std::uint8_t>(m)) : Shape::None;
    if (s == Shape::None) return std::nullopt;
    // The source is tested first, so it stays the house even with a single opening.
    const Kind k = c == source ? Kind::House : degreeOf(s) == 1 ? Kind::End : Kind::Pipe;
    b.cells[static_cast<std::size_t>(c)] = makeCell(k, s, directionForMask(s, static_cast<std::uint8_t>(m)));
  }
  return b;
}

}  // namespace bm::levelgen

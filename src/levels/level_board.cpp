/*
 * Turns level strings into boards and back, and traces which cells the flow reaches. parseLevel
 * splits the text into numbers and hands each tile code to cellFromCode, while toLevelString
 * writes the codes out again. allEndsReached rests on traceFlow, a breadth-first walk from the
 * house over pairs of openings that face each other.
 */
#include "levels/level_board.h"

#include <charconv>

namespace bm::levelgen {

// Splits the decimal digits: 312 gives type 3, status 1 and direction 2. Kind and shape are
// derived from the type, so they must be set again if the type changes.
Cell cellFromCode(int code) {
  Cell c;
  c.type = code / 100;
  c.status = (code % 100) / 10;
  c.dir = code % 10;
  c.kind = kindOf(c.type);
  c.shape = shapeOf(c.type);
  return c;
}

Cell makeCell(Kind kind, Shape shape, int dir) {
  Cell c;
  c.kind = kind;
  c.shape = kind == Kind::Blank ? Shape::None : shape;
  c.type = typeOf(kind, c.shape);
  c.status = kind == Kind::House ? 1 : 0;
  c.dir = dir;
  return c;
}

std::optional<Board> parseLevel(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '\t'))
    text.remove_suffix(1);
  std::vector<int> nums;
  std::size_t pos = 0;
  while (true) {
    std::size_t comma = text.find(',', pos);
    std::string_view part = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The whole part must be one number, so "12x", an inner space or a trailing comma rejects the
    // level. Numbers too large for an int fail through ec.
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
    nums.push_back(v);
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  // Capping each side at 64 keeps rows * cols at 4096 or less, so the size check below cannot
  // overflow.
  if (nums.size() < 2 || nums[0] <= 0 || nums[1] <= 0 || nums[0] > 64 || nums[1] > 64) return std::nullopt;
  Board b;
  b.rows = nums[0];
  b.cols = nums[1];
  if (nums.size() != static_cast<std::size_t>(b.size()) + 2) return std::nullopt;
  b.cells.reserve(static_cast<std::size_t>(b.size()));
  for (std::size_t k = 2; k < nums.size(); ++k) b.cells.push_back(cellFromCode(nums[k]));
  return b;
}

std::string toLevelString(const Board& b) {
  std::string s = std::to_string(b.rows) + "," + std::to_string(b.cols);
  for (const Cell& c : b.cells) {
    s += ',';
    s += std::to_string(c.code());
  }
  return s;
}

std::vector<bool> traceFlow(const Board& b) {
  std::vector<bool> reached(static_cast<std::size_t>(b.size()), false);
  int house = -1;
  for (int c = 0; c < b.size(); ++c)
    if (b.cells[static_cast<std::size_t>(c)].kind == Kind::House) house = c;
  // Without a house no cell is reached, so a board that has ends counts as unsolved.
  if (house < 0) return reached;
  std::vector<int> queue{house};
  reached[static_cast<std::size_t>(house)] = true;
  for (std::size_t h = 0; h < queue.size(); ++h) {
    int p = queue[h];
    std::uint8_t mp = b.cells[static_cast<std::size_t>(p)].mask();
    for (int d = 0; d < 4; ++d) {
      int q = b.neighbour(p, d);
      if (q < 0 || reached[static_cast<std::size_t>(q)] || !(mp & (1 << d))) continue;
      if (!(b.cells[static_cast<std::size_t>(q)].mask() & (1 << oppositeDirection(d)))) continue;
      reached[static_cast<std::size_t>(q)] = true;
      queue.push_back(q);
    }
  }
  return reached;
}

// A board with no ends passes, so callers that need an end must check for one themselves.
bool allEndsReached(const Board& b) {
  auto reached = traceFlow(b);
  for (int c = 0; c < b.size(); ++c)
    if (b.cells[static_cast<std::size_t>(c)].kind == Kind::End && !reached[static_cast<std::size_t>(c)]) return false;
  return true;
}

}  // namespace bm::levelgen

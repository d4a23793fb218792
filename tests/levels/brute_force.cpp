/*
 * Counts solutions by plain enumeration, giving tests a result to hold the solver against. For
 * each combination of tile directions it floods outward from the house through sides that open
 * toward each other, then asks whether the end tiles were all reached. The work is the product of
 * the choices per tile: ten four-way tiles already mean 4^10, over a million floods.
 */
#include "levels/brute_force.h"

#include <algorithm>
#include <cstdint>

namespace bm::levelgen::testing {
namespace {

// Directions a tile type can take and what each opens toward, written out from the tile
// table (not taken from the game or the generator).
std::vector<int> choices(int type, int loaded) {
  // A straight looks the same after two turns, so more than two directions would inflate the
  // count. Blanks and crosses look the same in every direction and keep the loaded one.
  switch (type) {
    case 1: case 3: case 4: case 7: case 8: case 10: return {0, 1, 2, 3};
    case 2: case 6: return {0, 1};
    default: return {loaded};
  }
}

unsigned opens(int type, int dir) {
  // Bit d is side d: right, up, left, down for 0 to 3. A corner in direction 2 gives 12 = 4 + 8,
  // left and down.
  static const unsigned single[4] = {1, 2, 4, 8}, straight[2] = {5, 10}, corner[4] = {3, 6, 12, 9},
                        tee[4] = {11, 7, 14, 13};
  switch (type) {
    case 1: case 10: return dir >= 0 && dir < 4 ? single[dir] : 0;
    case 2: case 6: return dir >= 0 && dir < 2 ? straight[dir] : 0;
    case 3: case 7: return dir >= 0 && dir < 4 ? corner[dir] : 0;
    case 4: case 8: return dir >= 0 && dir < 4 ? tee[dir] : 0;
    case 5: case 9: return 15;
    default: return 0;
  }
}

}  // namespace

BruteForce bruteForceCount(const GameModel& model, long cap) {
  const int rows = model.row(), cols = model.col(), n = rows * cols;
  std::vector<int> type(static_cast<std::size_t>(n)), dir(static_cast<std::size_t>(n));
  std::vector<std::vector<int>> opts(static_cast<std::size_t>(n));
  int house = -1;
  for (int c = 0; c < n; ++c) {
    const TileModel* t = model.tile(c / cols, c % cols);
    type[static_cast<std::size_t>(c)] = t ? t->type() : 0;
    opts[static_cast<std::size_t>(c)] = choices(type[static_cast<std::size_t>(c)], t ? t->direction() : 0);
    if (type[static_cast<std::size_t>(c)] >= 1 && type[static_cast<std::size_t>(c)] <= 5) house = c;
  }
  static const int di[4] = {0, -1, 0, 1}, dj[4] = {1, 0, -1, 0};
  std::vector<std::size_t> pick(static_cast<std::size_t>(n), 0);
  BruteForce out;
  std::vector<char> seen(static_cast<std::size_t>(n));
  std::vector<int> queue;
  queue.reserve(static_cast<std::size_t>(n));
  while (true) {
    for (int c = 0; c < n; ++c) dir[static_cast<std::size_t>(c)] = opts[static_cast<std::size_t>(c)][pick[static_cast<std::size_t>(c)]];
    std::fill(seen.begin(), seen.end(), 0);
    queue.clear();
    if (house >= 0) {
      queue.push_back(house);
      seen[static_cast<std::size_t>(house)] = 1;
    }
    for (std::size_t h = 0; h < queue.size(); ++h) {
      int c = queue[h];
      for (int d = 0; d < 4; ++d) {
        int i = c / cols + di[d], j = c % cols + dj[d];
        if (i < 0 || j < 0 || i >= rows || j >= cols) continue;
        int q = i * cols + j;
        if (seen[static_cast<std::size_t>(q)]) continue;
        if (!(opens(type[static_cast<std::size_t>(c)], dir[static_cast<std::size_t>(c)]) & (1u << d))) continue;
        // Both sides of a joint must open: going right (d = 0), the neighbour has to open left,
        // bit 2.
        if (!(opens(type[static_cast<std::size_t>(q)], dir[static_cast<std::size_t>(q)]) & (1u << ((d + 2) % 4)))) continue;
        seen[static_cast<std::size_t>(q)] = 1;
        queue.push_back(q);
      }
    }
    bool solved = true;
    // A pipe left dark does no harm, so each of its directions counts as a further solution.
    for (int c = 0; c < n; ++c) solved = solved && (type[static_cast<std::size_t>(c)] != 10 || seen[static_cast<std::size_t>(c)]);
    if (solved) {
      if (out.solutions == 0) out.dirs = dir;
      if (++out.solutions >= cap) return out;
    }
    // Steps like an odometer with cell 0 fastest: a cell past its last choice returns to 0 and
    // carries to the next. When every cell has wrapped, all combinations were tried.
    int c = 0;
    for (; c < n; ++c) {
      if (++pick[static_cast<std::size_t>(c)] < opts[static_cast<std::size_t>(c)].size()) break;
      pick[static_cast<std::size_t>(c)] = 0;
    }
    if (c == n) return out;
  }
}

}  // namespace bm::levelgen::testing

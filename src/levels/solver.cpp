/*
 * Decides whether a level has no solution, one, or several, and works out par for a single one.
 * solveLevel sends boards whose openings add up to a tree to TreeSearch, and others to
 * countByFlowSearch. Either way a lone solution is then priced by parFor and replayed on the
 * game's model, which sets confirmed.
 */
#include "levels/solver.h"

#include <algorithm>
#include <optional>

#include "levels/flow_search.h"
#include "levels/game_bridge.h"
#include "levels/mask_propagation.h"

namespace bm::levelgen {
namespace {

// State for one solve. The counters and flags are shared by the whole recursion, and tile must be
// filled before run, which reads it at the leaves.
struct TreeSearch {
  MaskPropagator prop;
  long budget;
  SearchDeadline deadline;
  long nodes = 0;
  int found = 0;
  bool gaveUp = false;
  Domains first{};
  std::vector<char> tile;  // non-blank cells

  TreeSearch(const Topology& topo, long nodeBudget, SearchTime timeBudget)
      : prop(topo), budget(nodeBudget), deadline(timeBudget) {}

  // Depth-first search: propagate, then branch on the cell with the fewest masks left. dom is
  // passed by value, so a failed branch leaves its caller's domains untouched.
  void run(Domains dom, int cells, bool all) {
    if (found >= 2 || gaveUp) return;
    if (++nodes > budget || deadline.passed(nodes)) {
      gaveUp = true;
      return;
    }
    if (!prop.propagate(dom, all)) return;
    int pick = -1, best = 99;
    for (int c = 0; c < cells; ++c) {
      int k = __builtin_popcount(dom[static_cast<std::size_t>(c)]);
      if (k > 1 && k < best) {
        best = k;
        pick = c;
      }
    }
    if (pick < 0) {
      if (!prop.isTree(dom)) return;
      bool dark = false;  // a straight or corner left out: it may face either way
      // A domain equal to 1 holds just mask 0, a tile with no openings. Its direction is then
      // free, so this leaf counts as two solutions and is not kept in first.
      for (int c = 0; c < cells; ++c) dark = dark || (tile[static_cast<std::size_t>(c)] && dom[static_cast<std::size_t>(c)] == 1);
      if (found == 0 && !dark) first = dom;
      found += dark ? 2 : 1;
      return;
    }
    std::uint16_t dc = dom[static_cast<std::size_t>(pick)];
    // Walks the set bits from the lowest: 0b0110 tries mask 1, then mask 2.
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      Domains next = dom;
      next[static_cast<std::size_t>(pick)] = static_cast<std::uint16_t>(1u << __builtin_ctz(rest));
      prop.touchAround(pick);
      run(next, cells, false);
      if (found >= 2 || gaveUp) return;
    }
  }
};

}  // namespace

bool hasTreeBudget(const Board& b) {
  if (b.size() > kMaxCells) return false;
  int houses = 0, tiles = 0, openings = 0;
  for (const Cell& c : b.cells) {
    if (c.kind == Kind::Blank) {
      if (c.type != 0) return false;
      continue;
    }
    houses += c.kind == Kind::House;
    ++tiles;
    openings += degreeOf(c.shape);
  }
  // A tree of n tiles has n - 1 joints, each using two openings: 3 tiles need 4.
  return houses == 1 && openings == 2 * (tiles - 1);
}

namespace {

// Quarter turns that bring `from` to `to`, each a step of `turn`; none within 64.
template <class Turn>
std::optional<int> turnsBetween(Shape shape, int from, int to, Turn turn) {
  // The cap ends the walk when `to` is not in the shape's turning cycle; callers then charge 64
  // turns.
  for (int n = 0; n < 64; ++n, from = turn(shape, from))
    if (from == to) return n;
  return std::nullopt;
}

template <class Cost>
int sumOverTiles(const Board& loaded, const std::vector<int>& dirs, Cost cost) {
  int total = 0;
  for (int c = 0; c < loaded.size(); ++c) {
    const Cell& cell = loaded.cells[static_cast<std::size_t>(c)];
    // Turning these shapes does not change their openings, so they cost nothing.
    if (cell.shape == Shape::None || cell.shape == Shape::Cross) continue;
    total += cost(cell, dirs[static_cast<std::size_t>(c)]);
  }
  return total;
}

}  // namespace

int parFor(const Board& loaded, const std::vector<int>& dirs) {
  return sumOverTiles(loaded, dirs, [](const Cell& cell, int to) {
    auto ahead = turnsBetween(cell.shape, cell.dir, to, turnedDirection);
    auto back = turnsBetween(cell.shape, cell.dir, to, turnedBackDirection);
    return std::min(ahead.value_or(64), back.value_or(64));
  });
}

int clockwiseTapsFor(const Board& loaded, const std::vector<int>& dirs) {
  return sumOverTiles(loaded, dirs, [](const Cell& cell, int to) {
    return turnsBetween(cell.shape, cell.dir, to, turnedDirection).value_or(64);
  });
}

SolveResult solveLevel(const Board& b, long nodeBudget, SearchTime timeBudget) {
  SolveResult r;
  if (hasTreeBudget(b)) {
    r.treeRule = true;
    Topology topo(b.rows, b.cols);
    for (int c = 0; c < b.size(); ++c)
      if (b.cells[static_cast<std::size_t>(c)].kind == Kind::House) topo.house = c;
    TreeSearch s(topo, nodeBudget, timeBudget);
    for (const Cell& cell : b.cells) s.tile.push_back(cell.kind != Kind::Blank);
    s.run(initialDomains(topo, b), topo.cells, true);
    r.nodes = s.nodes;
    // One solution found before giving up does not prove it is the only one, so the count stays
    // unknown.
    if (s.gaveUp && s.found < 2) {
      r.count = -1;
      return r;
    }
    // A plain solution followed by a leaf worth two makes 3, hence the cap.
    r.count = s.found >= 2 ? 2 : s.found;
    if (r.count == 1) {
      r.dirs.resize(static_cast<std::size_t>(b.size()));
      for (int c = 0; c < b.size(); ++c) {
        const Cell& cell = b.cells[static_cast<std::size_t>(c)];
        // A count of 1 means that first was stored by that one leaf.
        int m = onlyMask(s.first[static_cast<std::size_t>(c)]);
        r.dirs[static_cast<std::size_t>(c)] =
            (cell.shape == Shape::None || cell.shape == Shape::Cross) ? cell.dir
                                                                      : directionForMask(cell.shape, static_cast<std::uint8_t>(m));
      }
    }
  } else {
    FlowSearchResult f = countByFlowSearch(b, nodeBudget, timeBudget);
    r.count = f.count;
    r.nodes = f.nodes;
    r.dirs = std::move(f.dirs);
  }
  if (r.count == 1) {
    r.par = parFor(b, r.dirs);
    auto model = modelFromLevelString(toLevelString(b));
    auto taps = model ? confirmSolution(*model, r.dirs) : std::nullopt;
    // The replay must succeed and also use as many taps as counted here, so a mismatch between the
    // two turn rules leaves the result unconfirmed.
    r.confirmed = taps && *taps == clockwiseTapsFor(b, r.dirs);
  }
  return r;
}

}  // namespace bm::levelgen

namespace bm::levelgen {

std::optional<SolveResult> solveLevelString(std::string_view level, long nodeBudget) {
  auto model = modelFromLevelString(level);
  if (!model) return std::nullopt;
  auto board = boardFromModel(*model);
  if (!board) return std::nullopt;
  return solveLevel(*board, nodeBudget);
}

}  // namespace bm::levelgen

/*
 * Counts the solutions of a board, up to two, by a depth-first search that follows the flow
 * outward from the source. Search holds the possible turns of each cell; countByFlowSearch fixes
 * the tiles with a single turn, then starts one run for each turn of the source. A run extends the
 * flow, picks one undecided tile it has touched and calls itself once per turn of that tile. The
 * counters found, nodes and gaveUp are shared by the whole recursion, so a second solution or a
 * spent budget ends every branch.
 */
#include "levels/flow_search.h"

namespace bm::levelgen {
namespace {

struct Search {
  const Board& b;
  int n;
  int source = -1;
  long budget;
  SearchDeadline deadline;
  long nodes = 0;
  int found = 0;
  bool gaveUp = false;
  std::vector<std::vector<int>> options;  // directions to try per cell
  std::vector<std::uint8_t> anyOpen;      // union of the cell's option masks
  std::vector<int> firstDirs;

  Search(const Board& board, long nodeBudget, SearchTime timeBudget)
      : b(board), n(board.size()), budget(nodeBudget), deadline(timeBudget) {
    options.resize(static_cast<std::size_t>(n));
    anyOpen.resize(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
      const Cell& cell = b.cells[static_cast<std::size_t>(c)];
      auto& opts = options[static_cast<std::size_t>(c)];
      // These keep the direction they were given as their sole option, so they add neither a
      // branch to the search nor a factor to the count of untouched tiles.
      if (cell.shape == Shape::None || cell.shape == Shape::Cross) {
        opts.push_back(cell.dir);
      } else {
        for (int d = 0; d < turnCycle(cell.shape); ++d) opts.push_back(d);
      }
      for (int d : opts) anyOpen[static_cast<std::size_t>(c)] |= openingMask(cell.shape, d);
      if (cell.kind == Kind::House) source = c;
    }
  }

  std::uint8_t maskOf(int c, const std::vector<int>& dirs) const {
    return openingMask(b.cells[static_cast<std::size_t>(c)].shape, dirs[static_cast<std::size_t>(c)]);
  }

  // Grows the reached set to its fixed point; returns a touched cell still undecided, or -1.
  int grow(std::vector<int>& dirs, std::vector<char>& reached) const {
    bool changed = true;
    int touched = -1;
    // One pass in index order can miss cells: when the flow enters a lower index, that cell's own
    // neighbours are looked at on the next pass. The loop therefore ends only after a pass that
    // adds nothing.
    while (changed) {
      changed = false;
      touched = -1;
      for (int c = 0; c < n; ++c) {
        if (!reached[static_cast<std::size_t>(c)]) continue;
        std::uint8_t m = maskOf(c, dirs);
        for (int d = 0; d < 4; ++d) {
          int q = b.neighbour(c, d);
          if (!(m & (1 << d)) || q < 0 || reached[static_cast<std::size_t>(q)]) continue;
          // The flow halts at an undecided tile until run gives it a turn. The first one met in
          // index order is the one to branch on.
          if (dirs[static_cast<std::size_t>(q)] == kUnset) {
            if (touched < 0) touched = q;
          } else if (maskOf(q, dirs) & (1 << oppositeDirection(d))) {
            reached[static_cast<std::size_t>(q)] = 1;
            changed = true;
          }
        }
      }
    }
    return touched;
  }

  // Could every end still be reached if undecided tiles turned the best way?
  bool endsReachable(const std::vector<int>& dirs, const std::vector<char>& reached) const {
    std::vector<char> seen(reached);
    std::vector<int> queue;
    for (int c = 0; c < n; ++c)
      if (reached[static_cast<std::size_t>(c)]) queue.push_back(c);
    auto open = [&](int c) {
      // An undecided tile counts as open on every side that some turn of it opens, even sides no
      // single turn opens together. A false result therefore rules the branch out, while a true
      // one proves nothing.
      return dirs[static_cast<std::size_t>(c)] == kUnset ? anyOpen[static_cast<std::size_t>(c)] : maskOf(c, dirs);
    };
    for (std::size_t h = 0; h < queue.size(); ++h) {
      int c = queue[h];
      std::uint8_t m = open(c);
      for (int d = 0; d < 4; ++d) {
        int q = b.neighbour(c, d);
        if (!(m & (1 << d)) || q < 0 || seen[static_cast<std::size_t>(q)]) continue;
        if (!(open(q) & (1 << oppositeDirection(d)))) continue;
        seen[static_cast<std::size_t>(q)] = 1;
        queue.push_back(q);
      }
    }
    for (int c = 0; c < n; ++c)
      if (b.cells[static_cast<std::size_t>(c)].kind == Kind::End && !seen[static_cast<std::size_t>(c)]) return false;
    return true;
  }

  // Both vectors are copies, because grow marks cells in reached and sibling turns must start from
  // the caller's state.
  void run(std::vector<int> dirs, std::vector<char> reached) {
    if (found >= 2 || gaveUp) return;
    if (++nodes > budget || deadline.passed(nodes)) {
      gaveUp = true;
      return;
    }
    int c = grow(dirs, reached);
    if (c >= 0) {
      if (!endsReachable(dirs, reached)) return;
      // Turns that face away from the flow are tried too, since each is a different board to
      // count. The tile is then decided and grow no longer reports it, so every level of recursion
      // settles one more tile.
      for (int d : options[static_cast<std::size_t>(c)]) {
        auto next = dirs;
        next[static_cast<std::size_t>(c)] = d;
        run(std::move(next), reached);
        if (found >= 2 || gaveUp) return;
      }
      return;
    }
    for (int e = 0; e < n; ++e)
      if (b.cells[static_cast<std::size_t>(e)].kind == Kind::End && !reached[static_cast<std::size_t>(e)]) return;
    // Tiles the flow never touched may face any way.
    long ways = 1;
    // Stops as soon as the product reaches 2, which also keeps it from overflowing. One untouched
    // tile with four options already gives 4, counted below as 2.
    for (int x = 0; x < n && ways < 2; ++x)
      if (dirs[static_cast<std::size_t>(x)] == kUnset) ways *= static_cast<long>(options[static_cast<std::size_t>(x)].size());
    if (found == 0 && ways == 1) {
      firstDirs = dirs;
      for (int x = 0; x < n; ++x)
        if (firstDirs[static_cast<std::size_t>(x)] == kUnset)
          firstDirs[static_cast<std::size_t>(x)] = options[static_cast<std::size_t>(x)][0];
    }
    found += static_cast<int>(ways < 2 ? ways : 2);
  }

  static constexpr int kUnset = -1000;
};

}  // namespace

FlowSearchResult countByFlowSearch(const Board& b, long nodeBudget, SearchTime timeBudget) {
  Search s(b, nodeBudget, timeBudget);
  std::vector<int> dirs(static_cast<std::size_t>(s.n), Search::kUnset);
  std::vector<char> reached(static_cast<std::size_t>(s.n), 0);
  // Tiles with one orientation need no choice.
  for (int c = 0; c < s.n; ++c)
    if (s.options[static_cast<std::size_t>(c)].size() == 1) dirs[static_cast<std::size_t>(c)] = s.options[static_cast<std::size_t>(c)][0];
  // With no house nothing is ever reached, so the count is 0 if there is an end and otherwise
  // comes from the untouched tiles alone.
  if (s.source < 0) {
    s.run(dirs, reached);
  } else {
    reached[static_cast<std::size_t>(s.source)] = 1;
    for (int d : s.options[static_cast<std::size_t>(s.source)]) {
      auto next = dirs;
      next[static_cast<std::size_t>(s.source)] = d;
      s.run(std::move(next), reached);
      if (s.found >= 2 || s.gaveUp) break;
    }
  }
  FlowSearchResult r;
  r.nodes = s.nodes;
  // One solution found before the budget ran out is still reported as -1, because a second one
  // could lie in the part not searched.
  if (s.gaveUp && s.found < 2) {
    r.count = -1;
    return r;
  }
  r.count = s.found >= 2 ? 2 : s.found;
  if (r.count == 1) r.dirs = s.firstDirs;
  return r;
}

}  // namespace bm::levelgen

/*
 * Builds levels by growing a random tree, reshaping it until propagation leaves each cell one
 * mask, and then turning tiles away from that solution. makeOne runs these steps and starts over
 * with a new tree whenever one fails. generateLevel calls it once, or repeatedly to get near a
 * wanted difficulty, and generatePack strings levels together while rejecting repeats. Random
 * choices come from a Prng seeded per level, so adding, dropping or reordering a draw changes the
 * levels a seed produces.
 */
#include "levels/generator.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <cstdlib>
#include <stdexcept>

#include "levels/board_symmetry.h"
#include "levels/mask_propagation.h"
#include "levels/prng.h"

namespace bm::levelgen {
namespace {

// Bounds the work spent on one tree: makeOne tests the tree as grown and then up to 400 reshaped
// versions before it gives up on it.
constexpr int kRepairsPerTree = 400;

// Each edge is stored twice, once in the mask of either end, and link and unlink keep the two in
// step. They leave `in` and `size` alone, so whoever adds or removes a tile must update those.
struct Tree {
  const Topology& topo;
  std::vector<std::uint8_t> adj;  // tree edges of each cell as an opening mask
  std::vector<char> in;
  int house = -1;
  int size = 0;

  explicit Tree(const Topology& t) : topo(t), adj(static_cast<std::size_t>(t.cells)), in(static_cast<std::size_t>(t.cells)) {}
  int nb(int c, int d) const { return topo.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)]; }
  int degree(int c) const { return __builtin_popcount(adj[static_cast<std::size_t>(c)]); }
  // The neighbour must exist, as a -1 from nb would be used as an index. Linking c in direction 0
  // sets bit 0 in c and bit 2 in the cell to its right.
  void link(int c, int d) {
    adj[static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1 << d);
    adj[static_cast<std::size_t>(nb(c, d))] |= static_cast<std::uint8_t>(1 << oppositeDirection(d));
  }
  void unlink(int c, int d) {
    adj[static_cast<std::size_t>(c)] &= static_cast<std::uint8_t>(~(1 << d));
    adj[static_cast<std::size_t>(nb(c, d))] &= static_cast<std::uint8_t>(~(1 << oppositeDirection(d)));
  }
  int branches() const {
    int b = 0;
    for (int c = 0; c < topo.cells; ++c) b += degree(c) >= 3;
    return b;
  }
};

// Grows a tree from a random house: from its newest tile with chance `straightness` (long
// corridors), else from a random tile (bushy).
void grow(Tree& tree, const LevelProfile& p, Prng& rng) {
  const int n = tree.topo.cells;
  std::fill(tree.adj.begin(), tree.adj.end(), 0);
  std::fill(tree.in.begin(), tree.in.end(), 0);
  tree.house = static_cast<int>(rng.below(static_cast<std::uint32_t>(n)));
  tree.in[static_cast<std::size_t>(tree.house)] = 1;
  tree.size = 1;
  std::vector<int> active{tree.house};
  int branches = 0;
  // Growth can end early when no active tile may take another edge. The tree is then smaller than
  // asked, which makeOne checks before using it.
  while (tree.size < p.tiles && !active.empty()) {
    std::size_t idx = rng.chance(p.straightness) ? active.size() - 1 : rng.below(static_cast<std::uint32_t>(active.size()));
    int x = active[idx];
    int free[4], nf = 0;
    for (int d = 0; d < 4; ++d) {
      int f = tree.nb(x, d);
      if (f >= 0 && !tree.in[static_cast<std::size_t>(f)]) free[nf++] = d;
    }
    int deg = tree.degree(x);
    // Such a tile can be dropped for good, since free cells only get fewer and branches only
    // grows. A third edge makes a tile a branch, so tiles of degree 2 retire once the allowance is
    // used up, while one of degree 3 is already counted and may still take a fourth edge if
    // maxDegree permits.
    if (nf == 0 || deg >= p.maxDegree || (deg == 2 && branches >= p.maxBranches)) {
      active.erase(active.begin() + static_cast<std::ptrdiff_t>(idx));
      continue;
    }
    int d = free[rng.below(static_cast<std::uint32_t>(nf))];
    int f = tree.nb(x, d);
    tree.link(x, d);
    if (deg == 2) ++branches;
    tree.in[static_cast<std::size_t>(f)] = 1;
    ++tree.size;
    active.push_back(f);
  }
}

Board solvedBoard(const Tree& tree) {
  Board b;
  b.rows = tree.topo.rows;
  b.cols = tree.topo.cols;
  b.cells.resize(static_cast<std::size_t>(tree.topo.cells));
  for (int c = 0; c < tree.topo.cells; ++c) {
    if (!tree.in[static_cast<std::size_t>(c)]) continue;
    std::uint8_t m = tree.adj[static_cast<std::size_t>(c)];
    Shape s = shapeForMask(m);
    // Kinds follow from the tree: every leaf except the house becomes an end, so a reshaping that
    // makes or removes a leaf also changes the number of ends.
    Kind k = c == tree.house ? Kind::House : (tree.degree(c) == 1 ? Kind::End : Kind::Pipe);
    b.cells[static_cast<std::size_t>(c)] = makeCell(k, s, directionForMask(s, m));
  }
  return b;
}

// Adds the tree edge c->d and drops another edge of the loop it closes.
bool swapEdge(Tree& tree, int c, const LevelProfile& p, Prng& rng) {
  int dirs[4], nd = 0;
  for (int d = 0; d < 4; ++d) {
    int q = tree.nb(c, d);
    if (q >= 0 && tree.in[static_cast<std::size_t>(q)] && !(tree.adj[static_cast<std::size_t>(c)] & (1 << d))) dirs[nd++] = d;
  }
  if (nd == 0) return false;
  int d = dirs[rng.below(static_cast<std::uint32_t>(nd))];
  int q = tree.nb(c, d);
  // Tree path from c to q.
  const int n = tree.topo.cells;
  // Holds the cell each one was reached from, with -1 for not visited. The start c is its own
  // parent, which marks it visited and stops the walk back from q.
  std::vector<int> from(static_cast<std::size_t>(n), -1);
  std::vector<int> queue{c};
  from[static_cast<std::size_t>(c)] = c;
  for (std::size_t h = 0; h < queue.size() && from[static_cast<std::size_t>(q)] < 0; ++h) {
    int x = queue[h];
    for (int k = 0; k < 4; ++k) {
      if (!(tree.adj[static_cast<std::size_t>(x)] & (1 << k))) continue;
      int y = tree.nb(x, k);
      if (from[static_cast<std::size_t>(y)] >= 0) continue;
      from[static_cast<std::size_t>(y)] = x;
      queue.push_back(y);
    }
  }
  std::vector<std::pair<int, int>> path;  // (cell, direction) edges
  for (int y = q; y != c; y = from[static_cast<std::size_t>(y)]) {
    int x = from[static_cast<std::size_t>(y)];
    for (int k = 0; k < 4; ++k)
      if (tree.nb(x, k) == y) path.emplace_back(x, k);
  }
  // Adding c-q closes exactly one loop, made of that edge and this path, so dropping any path edge
  // gives a tree over the same tiles again. The path is not empty, because q differs from c.
  for (int tries = 0; tries < 4; ++tries) {
    auto [x, k] = path[rng.below(static_cast<std::uint32_t>(path.size()))];
    int y = tree.nb(x, k);
    tree.link(c, d);
    tree.unlink(x, k);
    // Degrees are judged after both changes, since the dropped edge may belong to c or q. With
    // maxDegree 3, a c that had three edges now has four and passes only if it also lost one.
    bool ok = tree.degree(c) <= p.maxDegree && tree.degree(q) <= p.maxDegree && tree.degree(x) >= 1 && tree.degree(y) >= 1;
    if (ok) return true;
    tree.link(x, k);
    tree.unlink(c, d);
  }
  return false;
}

// Moves a leaf next to c: a new tile grows from c, a leaf elsewhere goes.
bool moveLeaf(Tree& tree, int c, const LevelProfile& p, Prng& rng) {
  if (tree.degree(c) >= p.maxDegree) return false;
  int dirs[4], nd = 0;
  for (int d = 0; d < 4; ++d) {
    int q = tree.nb(c, d);
    if (q >= 0 && !tree.in[static_cast<std::size_t>(q)]) dirs[nd++] = d;
  }
  if (nd == 0) return false;
  std::vector<int> leaves;
  for (int x = 0; x < tree.topo.cells; ++x)
    if (tree.in[static_cast<std::size_t>(x)] && x != tree.house && x != c && tree.degree(x) == 1) leaves.push_back(x);
  if (leaves.empty()) return false;
  int leaf = leaves[rng.below(static_cast<std::uint32_t>(leaves.size()))];
  int ld = __builtin_ctz(tree.adj[static_cast<std::size_t>(leaf)]);
  // A leaf whose one neighbour is also a leaf means the whole tree is just these two tiles.
  if (tree.degree(tree.nb(leaf, ld)) == 1) return false;  // would leave the house alone
  tree.unlink(leaf, ld);
  tree.in[static_cast<std::size_t>(leaf)] = 0;
  // The free directions were collected before the leaf was taken out, so the new tile cannot land
  // on the cell just vacated. One tile leaves and one arrives, which keeps size correct.
  int d = dirs[rng.below(static_cast<std::uint32_t>(nd))];
  tree.link(c, d);
  tree.in[static_cast<std::size_t>(tree.nb(c, d))] = 1;
  return true;
}

// Turns tiles away from the solution, aiming at the profile's par; the loaded board must
// not be solved. A tile turned away at random costs 1.75 turns on average.
Board scramble(const Board& solved, const LevelProfile& p, Prng& rng, int& par) {
  std::vector<int> movable;
  for (int c = 0; c < solved.size(); ++c)
    if (turnCycle(solved.cells[static_cast<std::size_t>(c)].shape) > 1) movable.push_back(c);
  Board best;
  par = -1;
  if (movable.empty()) return best;
  // The share of tiles to turn so that the expected cost meets the par. With par 35 and 40 movable
  // tiles it is 35 / 70 = 0.5, so 20 tiles are turned, and a result within 35 / 8 = 4 turns of the
  // par ends the search early.
  const double share = std::clamp(p.par / (1.75 * static_cast<double>(movable.size())), 0.0, 1.0);
  const int tolerance = p.par / 8;
  for (int attempt = 0; attempt < 40; ++attempt) {
    Board b = solved;
    std::vector<int> order = movable;
    // After the shuffle the first k entries are a random choice without repeats, so no tile is
    // turned twice and taps adds up correctly.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<std::uint32_t>(i))]);
    auto k = static_cast<std::size_t>(share * static_cast<double>(order.size()) + 0.5);
    k = std::clamp<std::size_t>(k, 1, order.size());
    int taps = 0;
    for (std::size_t i = 0; i < k; ++i) {
      Cell& cell = b.cells[static_cast<std::size_t>(order[i])];
      int period = turnCycle(cell.shape);
      int sol = cell.dir;
      // The offset runs from 1 to period - 1, so the tile cannot land on its solution again. With
      // period 4, solution 1 and a draw of 2 it becomes (1 + 1 + 2) % 4 = 0, and the next line
      // counts (1 - 0 + 4) % 4 = 1 turn back.
      cell.dir = (sol + 1 + static_cast<int>(rng.below(static_cast<std::uint32_t>(period - 1)))) % period;
      taps += (sol - cell.dir + period) % period;
    }
    // If every attempt ends here, par stays -1 and makeOne starts another tree.
    if (allEndsReached(b)) continue;
    if (par < 0 || std::abs(taps - p.par) < std::abs(par - p.par)) {
      best = b;
      par = taps;
    }
    if (std::abs(taps - p.par) <= tolerance) break;
  }
  return best;
}

}  // namespace

namespace {

// One unique level: grow, reshape until deduction fixes every tile, turn tiles away.
void makeOne(LevelProfile& profile, Topology& topo, MaskPropagator& prop, Tree& tree, Prng& rng, GeneratedLevel& out) {
  while (true) {
    // A profile that trees rarely fit (few branches on a large board) is eased bit by bit.
    if (++out.attempts % 200 == 0) {
      ++profile.maxBranches;
      if (out.attempts >= 1000) profile.maxDegree = 4;
    }
    grow(tree, profile, rng);
    if (tree.size < profile.tiles || tree.size < 2) continue;  // grown into a corner
    // Each grown tree has a new house, so this must be set before the domains are built from topo.
    topo.house = tree.house;
    bool unique = false;
    for (int repair = 0; repair <= kRepairsPerTree; ++repair) {
      Board b = solvedBoard(tree);
      Domains dom = initialDomains(topo, b);
      prop.propagate(dom, true);
      int open[kMaxCells], no = 0;
      for (int c = 0; c < topo.cells; ++c)
        if (!single(dom[static_cast<std::size_t>(c)])) open[no++] = c;
      if (no == 0) {
        unique = true;
        break;
      }
      int c = open[rng.below(static_cast<std::uint32_t>(no))];
      // Reshape the tree where deduction left a choice open.
      bool partial = tree.size < topo.cells;
      bool done = false;
      // A full board has no free cell to move a leaf to, so it can only swap edges. On a partial
      // board the two changes are mixed, and each stands in when the other finds nothing to do.
      if (tree.in[static_cast<std::size_t>(c)]) {
        if (partial && rng.chance(0.5)) done = moveLeaf(tree, c, profile, rng);
        if (!done) done = swapEdge(tree, c, profile, rng);
        if (!done && partial) done = moveLeaf(tree, c, profile, rng);
      }
      ++out.repairs;
      if (!done) break;
    }
    if (!unique) continue;
    // grow respects the branch limit but the reshaping does not, so the limit is checked again
    // here, for limits below 5.
    if (profile.maxBranches < 5 && tree.branches() > profile.maxBranches) continue;
    out.solved = solvedBoard(tree);
    out.loaded = scramble(out.solved, profile, rng, out.par);
    if (out.par < 0) continue;
    return;
  }
}

}  // namespace

GeneratedLevel generateLevel(int pack, const LevelProfile& wanted, std::uint64_t seed, GeneratorStats* stats) {
  if (pack < 2 || pack * pack > kMaxCells) throw std::invalid_argument("board side out of range");
  LevelProfile profile = wanted;
  profile.tiles = std::clamp(profile.tiles, 2, pack * pack);
  Topology topo(pack, pack);
  MaskPropagator prop(topo);
  Prng rng(seed);
  Tree tree(topo);
  GeneratedLevel best;
  int attempts = 0, repairs = 0;
  if (profile.difficulty < 0) {
    makeOne(profile, topo, prop, tree, rng, best);
    attempts = best.attempts;
    repairs = best.repairs;
  } else {
    Deducer deducer(topo);
    int bestGap = -1, hits = 0;
    // Ends after enough exact hits or after searchLimit boards, whichever comes first. Boards that
    // need a guess use up tries as well.
    for (int tried = 0; tried < std::max(1, profile.searchLimit) && hits < std::max(1, profile.candidates); ++tried) {
      GeneratedLevel one;
      makeOne(profile, topo, prop, tree, rng, one);
      attempts += one.attempts;
      repairs += one.repairs;
      one.deduction = deducer.profile(one.solved);
      if (!one.deduction.solved) continue;  // only a guess would finish it
      const int gap = std::abs(one.deduction.difficulty() - profile.difficulty);
      hits += gap == 0;
      // The nearest difficulty wins, and equal gaps go to the board with more left open after edge
      // matching. With gaps 3, 1 and 1 the second board replaces the first, and the third replaces
      // the second only if it leaves more open.
      if (bestGap < 0 || gap < bestGap ||
          (gap == bestGap && one.deduction.openAfterEdgeMatching > best.deduction.openAfterEdgeMatching)) {
        bestGap = gap;
        best = std::move(one);
      }
    }
  }
  // These totals cover the discarded candidates too, not just the level returned.
  best.attempts = attempts;
  best.repairs = repairs;
  if (stats) {
    stats->trees += attempts;
    stats->repairs += repairs;
  }
  return best;
}

std::vector<GeneratedLevel> generatePack(int pack, int count, std::uint64_t seed,
                                         const std::function<void(int)>& progress, int threads) {
  // Each level's first try depends on its seed alone, so the costly ones (a difficulty
  // aimed at) are made ahead in parallel; repeats are then made again in order.
  std::vector<std::optional<GeneratedLevel>> ahead(static_cast<std::size_t>(count) + 1);
  std::atomic<int> nextLevel{1};
  auto work = [&] {
    // fetch_add hands each level number to one thread, and each thread writes only that level's
    // slot, so the vector needs no lock. The joins below finish all writes before the slots are
    // read.
    for (int k; (k = nextLevel.fetch_add(1)) <= count;)
      if (LevelProfile profile = profileFor(pack, k); profile.difficulty >= 0)
        ahead[static_cast<std::size_t>(k)] = generateLevel(pack, profile, mixSeed(seed, static_cast<std::uint64_t>(k), 0));
  };
  if (threads > 1) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
  }
  std::vector<GeneratedLevel> levels;
  std::set<std::string> seen;
  for (int k = 1; k <= count; ++k) {
    LevelProfile profile = profileFor(pack, k);
    for (std::uint64_t attempt = 0;; ++attempt) {
      // Small boards run out of new shapes in a long pack: grow them a little.
      if (attempt > 0 && attempt % 100 == 0) profile.tiles = std::min(profile.tiles + 1, pack * pack);
      auto& early = ahead[static_cast<std::size_t>(k)];
      // The early level was made with the same profile and the seed for attempt 0, so using it
      // gives the same pack as making it here. Later attempts mix in a new number to get a
      // different board.
      GeneratedLevel level = attempt == 0 && early ? std::move(*early)
                                                   : generateLevel(pack, profile, mixSeed(seed, static_cast<std::uint64_t>(k), attempt));
      if (!seen.insert(symmetryKey(level.solved)).second) continue;
      levels.push_back(std::move(level));
      break;
    }
    if (progress) progress(k);
  }
  return levels;
}

}  // namespace bm::levelgen

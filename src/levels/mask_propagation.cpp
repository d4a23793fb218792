/*
 * Narrows the openings each cell can still have until nothing more follows, by alternating two
 * passes over the caller's domains. The edge pass drains a stack of touched cells, comparing each
 * with its neighbours. The group pass then joins cells into components by their certain openings,
 * rules out loops and forces a component's last way out; whatever it narrows refills the stack for
 * another round. The stack and its marks outlive a call, so a failed round has to empty them.
 */
#include "levels/mask_propagation.h"

namespace bm::levelgen {

// Leaves house at -1; it must be set before the group pass or isTree runs, as both index with it.
Topology::Topology(int r, int c) : rows(r), cols(c), cells(r * c), nb(static_cast<std::size_t>(r * c)) {
  for (int i = 0; i < r; ++i)
    for (int j = 0; j < c; ++j)
      for (int d = 0; d < 4; ++d) {
        int a = i + DIRECTION_DI[d], b = j + DIRECTION_DJ[d];
        nb[static_cast<std::size_t>(i * c + j)][static_cast<std::size_t>(d)] =
            static_cast<std::int16_t>((a < 0 || b < 0 || a >= r || b >= c) ? -1 : a * c + b);
      }
}

Domains initialDomains(const Topology& topo, const Board& b) {
  Domains dom{};
  for (int c = 0; c < topo.cells; ++c) {
    const Cell& cell = b.cells[static_cast<std::size_t>(c)];
    std::uint16_t d = cell.kind == Kind::Blank ? 1 : orientationDomain(cell.shape);
    // Bit 0 stands for mask 0, the absent tile: a straight has masks 5 and 10, so its domain
    // becomes 1 + 32 + 1024 = 1057.
    if (cell.kind == Kind::Pipe && degreeOf(cell.shape) == 2) d |= 1;
    // With masks that open off the board gone, later code can follow an open direction without
    // testing for -1. On the right border a straight loses mask 5 and keeps 0 and 10.
    for (int k = 0; k < 4; ++k)
      if (topo.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] < 0) d &= masksWithout(k);
    dom[static_cast<std::size_t>(c)] = d;
  }
  return dom;
}

MaskPropagator::MaskPropagator(const Topology& topo)
    : topo_(topo),
      queued_(static_cast<std::size_t>(topo.cells), 0),
      parent_(static_cast<std::size_t>(topo.cells)),
      exits_(static_cast<std::size_t>(topo.cells)),
      exitCell_(static_cast<std::size_t>(topo.cells)),
      exitDir_(static_cast<std::size_t>(topo.cells)),
      present_(static_cast<std::size_t>(topo.cells)) {
  // The queued_ marks keep a cell on the stack at most once, so it never outgrows this.
  stack_.reserve(static_cast<std::size_t>(topo.cells) * 4);
}

void MaskPropagator::touch(int c) {
  if (!queued_[static_cast<std::size_t>(c)]) {
    queued_[static_cast<std::size_t>(c)] = 1;
    stack_.push_back(c);
  }
}

void MaskPropagator::touchAround(int c) {
  touch(c);
  for (int k = 0; k < 4; ++k) {
    int n = topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
    if (n >= 0) touch(n);
  }
}

// May leave a domain empty without reporting it: the requeued neighbours then find no match, and
// the next edgePass fails on them.
void MaskPropagator::narrow(Domains& dom, int c, std::uint16_t keep, bool& changed) {
  auto& d = dom[static_cast<std::size_t>(c)];
  if ((d & keep) != d) {
    d &= keep;
    changed = true;
    touchAround(c);
  }
}

bool MaskPropagator::edgePass(Domains& dom) {
  while (!stack_.empty()) {
    int c = stack_.back();
    stack_.pop_back();
    queued_[static_cast<std::size_t>(c)] = 0;
    std::uint16_t old = dom[static_cast<std::size_t>(c)];
    std::uint16_t now = old;
    const auto& nb = topo_.nb[static_cast<std::size_t>(c)];
    for (int d = 0; d < 4; ++d) {
      int n = nb[static_cast<std::size_t>(d)];
      if (n < 0) continue;
      std::uint16_t dn = dom[static_cast<std::size_t>(n)];
      int o = oppositeDirection(d);
      // A side the neighbour can't open must be closed here, and one it can't close must be open.
      // If the right neighbour is down to mask 5, which opens left, a straight with masks 0, 5 and
      // 10 keeps only 5.
      if (!(dn & kMasksWith[static_cast<std::size_t>(o)])) now &= masksWithout(d);
      if (!(dn & masksWithout(o))) now &= kMasksWith[static_cast<std::size_t>(d)];
    }
    if (now == old) continue;
    if (!now) {
      // Marks left set would make touch() skip these cells in the next call.
      for (int x : stack_) queued_[static_cast<std::size_t>(x)] = 0;
      stack_.clear();
      dom[static_cast<std::size_t>(c)] = 0;
      return false;
    }
    dom[static_cast<std::size_t>(c)] = now;
    // The cell itself need not be queued again: its own result depends only on the neighbours'
    // domains.
    for (int d = 0; d < 4; ++d) {
      int n = nb[static_cast<std::size_t>(d)];
      if (n >= 0) touch(n);
    }
  }
  return true;
}

int MaskPropagator::find(int c) {
  while (parent_[static_cast<std::size_t>(c)] != c) {
    // Points each visited cell at its grandparent, which shortens the path for later lookups.
    parent_[static_cast<std::size_t>(c)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(c)])];
    c = parent_[static_cast<std::size_t>(c)];
  }
  return c;
}

int MaskPropagator::globalPass(Domains& dom) {
  const int n = topo_.cells;
  for (int c = 0; c < n; ++c) parent_[static_cast<std::size_t>(c)] = c;
  // Components joined by openings that every remaining orientation has (right and up
  // cover each edge once).
  for (int c = 0; c < n; ++c) {
    std::uint16_t dc = dom[static_cast<std::size_t>(c)];
    for (int d : {0, 3}) {
      int nb = topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
      // Looking from one side is enough, since the edge pass has already forced the neighbour to
      // open here too.
      if (nb >= 0 && !(dc & masksWithout(d))) {
        int a = find(c), b = find(nb);
        if (a != b) parent_[static_cast<std::size_t>(a)] = b;
      }
    }
  }
  bool changed = false;
  // An orientation that would join a component to itself closes a loop: no tree has one.
  for (int c = 0; c < n; ++c) {
    std::uint16_t dc = dom[static_cast<std::size_t>(c)];
    if (single(dc)) continue;
    std::uint16_t keep = dc;
    int self = find(c);
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      int m = __builtin_ctz(rest);
      int roots[5] = {self};
      int count = 1;
      bool loop = false;
      for (int d = 0; d < 4 && !loop; ++d) {
        if (!(m & (1 << d)) || !(dc & masksWithout(d))) continue;  // closed, or already joined
        int r = find(topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)]);
        // Two openings into one component, or one back into its own, close a loop. If the right
        // and upper neighbours are already connected, mask 3 goes.
        for (int k = 0; k < count; ++k) loop = loop || roots[k] == r;
        roots[count++] = r;
      }
      if (loop) keep = static_cast<std::uint16_t>(keep & ~(1u << m));
    }
    if (keep != dc) {
      if (!keep) return -1;
      narrow(dom, c, keep, changed);
    }
  }
  // The components predate this narrowing, so the edge pass runs again before any exits are
  // counted.
  if (changed) return 1;

  // Every component of present tiles must still reach the others: with no way out it is
  // dead, with a single way out that way is taken.
  for (int c = 0; c < n; ++c) {
    exits_[static_cast<std::size_t>(c)] = 0;
    present_[static_cast<std::size_t>(c)] = 0;
  }
  for (int c = 0; c < n; ++c) {
    std::uint16_t dc = dom[static_cast<std::size_t>(c)];
    int r = find(c);
    // One tile that can't be absent makes its whole component present.
    if (!(dc & 1)) present_[static_cast<std::size_t>(r)] = 1;
    for (int d = 0; d < 4; ++d) {
      int nb = topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
      if (nb < 0 || find(nb) == r) continue;
      if ((dc & kMasksWith[static_cast<std::size_t>(d)]) &&
          (dom[static_cast<std::size_t>(nb)] & kMasksWith[static_cast<std::size_t>(oppositeDirection(d))])) {
        // Only the first exit is remembered, which suffices because it is used only when the count
        // stays at 1.
        if (exits_[static_cast<std::size_t>(r)]++ == 0) {
          exitCell_[static_cast<std::size_t>(r)] = c;
          exitDir_[static_cast<std::size_t>(r)] = d;
        }
      }
    }
  }
  const int houseRoot = find(topo_.house);
  bool otherPresent = false;
  for (int c = 0; c < n; ++c)
    if (find(c) == c && c != houseRoot && present_[static_cast<std::size_t>(c)]) otherPresent = true;
  for (int r = 0; r < n; ++r) {
    if (find(r) != r || !present_[static_cast<std::size_t>(r)]) continue;
    // The house's component may stand alone when everything else can still be absent.
    if (r == houseRoot && !otherPresent) continue;
    int e = exits_[static_cast<std::size_t>(r)];
    if (e == 0) return -1;
    if (e == 1) {
      int c = exitCell_[static_cast<std::size_t>(r)], d = exitDir_[static_cast<std::size_t>(r)];
      // Both ends of the last exit must open. Two components may force the same cell in
      // conflicting ways; the emptied domain then fails in the next edgePass.
      narrow(dom, c, kMasksWith[static_cast<std::size_t>(d)], changed);
      narrow(dom, topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)],
             kMasksWith[static_cast<std::size_t>(oppositeDirection(d))], changed);
    }
  }
  if (!otherPresent && exits_[static_cast<std::size_t>(houseRoot)] == 0) {
    // The house's tree is closed: everything else stays dark.
    for (int c = 0; c < n; ++c) {
      if (find(c) == houseRoot || dom[static_cast<std::size_t>(c)] == 1) continue;
      if (!(dom[static_cast<std::size_t>(c)] & 1)) return -1;
      narrow(dom, c, 1, changed);
    }
  }
  return changed ? 1 : 0;
}

// Ends because each further round has removed at least one mask. True means only that no
// contradiction was found: cells may still have several masks, and isTree must confirm a finished
// board. After false, dom is left partly narrowed.
bool MaskPropagator::propagate(Domains& dom, bool queueAll) {
  if (queueAll)
    for (int c = 0; c < topo_.cells; ++c) touch(c);
  while (true) {
    if (!edgePass(dom)) return false;
    if (!groupRules_) return true;
    int r = globalPass(dom);
    if (r < 0) {
      for (int x : stack_) queued_[static_cast<std::size_t>(x)] = 0;
      stack_.clear();
      return false;
    }
    if (r == 0) return true;
  }
}

// Each domain must hold exactly one mask: onlyMask reads the lowest bit and is undefined for 0.
bool MaskPropagator::isTree(const Domains& dom) const {
  const int n = topo_.cells;
  int present = 0, edges = 0;
  for (int c = 0; c < n; ++c) {
    int m = onlyMask(dom[static_cast<std::size_t>(c)]);
    if (m) ++present;
    for (int d = 0; d < 4; ++d) {
      int nb = topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
      bool open = m & (1 << d);
      if (!open) continue;
      if (nb < 0 || !(onlyMask(dom[static_cast<std::size_t>(nb)]) & (1 << oppositeDirection(d)))) return false;
      if (d == 0 || d == 3) ++edges;
    }
  }
  // The count alone is not enough: a ring of four plus a separate pair has 6 tiles and 5 edges,
  // yet is no tree. The walk from the house catches that.
  if (edges != present - 1) return false;
  std::vector<int> queue{topo_.house};
  std::vector<char> seen(static_cast<std::size_t>(n), 0);
  seen[static_cast<std::size_t>(topo_.house)] = 1;
  for (std::size_t h = 0; h < queue.size(); ++h) {
    int c = queue[h];
    int m = onlyMask(dom[static_cast<std::size_t>(c)]);
    for (int d = 0; d < 4; ++d) {
      int nb = topo_.nb[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
      if ((m & (1 << d)) && !seen[static_cast<std::size_t>(nb)]) {
        seen[static_cast<std::size_t>(nb)] = 1;
        queue.push_back(nb);
      }
    }
  }
  return static_cast<int>(queue.size()) == present;
}

}  // namespace bm::levelgen

#include "levels/deduction.h"

#include <cstdlib>

namespace bm::levelgen {
namespace {

std::size_t at(int c) { return static_cast<std::size_t>(c); }

bool sureOpen(std::uint16_t dom, int d) { return !(dom & masksWithout(d)); }
bool mayOpen(std::uint16_t dom, int d) { return dom & kMasksWith[at(d)]; }

}  // namespace

Domains playerDomains(const Topology& topo, const Board& b) {
  Domains dom{};
  for (int c = 0; c < topo.cells; ++c) {
    const Cell& cell = b.cells[at(c)];
    std::uint16_t d = cell.kind == Kind::Blank ? 1 : orientationDomain(cell.shape);
    for (int k = 0; k < 4; ++k)
      if (topo.nb[at(c)][at(k)] < 0) d &= masksWithout(k);
    dom[at(c)] = d;
  }
  return dom;
}

Deducer::Deducer(const Topology& topo)
    : topo_(topo), parent_(at(topo.cells)), size_(at(topo.cells)), exits_(at(topo.cells)), near_(at(topo.cells)) {
  for (int c = 0; c < topo.cells; ++c) {
    near_[at(c)].push_back(c);
    const int i = c / topo.cols, j = c % topo.cols;
    for (int a = std::max(0, i - 2); a <= std::min(topo.rows - 1, i + 2); ++a)
      for (int b = std::max(0, j - 2); b <= std::min(topo.cols - 1, j + 2); ++b)
        if ((a != i || b != j) && std::abs(a - i) + std::abs(b - j) <= 2) near_[at(c)].push_back(a * topo.cols + b);
  }
}

std::uint16_t edgeMatched(const Topology& topo, const Domains& dom, int c) {
  std::uint16_t now = dom[at(c)];
  for (int d = 0; d < 4; ++d) {
    const int n = topo.nb[at(c)][at(d)];
    if (n < 0) continue;
    const std::uint16_t dn = dom[at(n)];
    const int o = oppositeDirection(d);
    if (!mayOpen(dn, o)) now &= masksWithout(d);
    if (sureOpen(dn, o)) now &= kMasksWith[at(d)];
  }
  return now;
}

int Deducer::find(int c) {
  while (parent_[at(c)] != c) {
    parent_[at(c)] = parent_[at(parent_[at(c)])];
    c = parent_[at(c)];
  }
  return c;
}

// Groups are tiles joined by openings both sides surely have; a way out is an opening a
// tile may have toward a tile of another group that may open back.
void Deducer::buildGroups(const Domains& dom) {
  const int n = topo_.cells;
  present_ = 0;
  for (int c = 0; c < n; ++c) {
    parent_[at(c)] = c;
    size_[at(c)] = 0;
    exits_[at(c)].clear();
  }
  for (int c = 0; c < n; ++c)
    for (int d : {0, 3}) {
      const int nb = topo_.nb[at(c)][at(d)];
      if (nb >= 0 && sureOpen(dom[at(c)], d)) {
        const int a = find(c), b = find(nb);
        if (a != b) parent_[at(a)] = b;
      }
    }
  for (int c = 0; c < n; ++c) {
    if (dom[at(c)] == 1) continue;  // a blank
    ++present_;
    const int r = find(c);
    ++size_[at(r)];
    for (int d = 0; d < 4; ++d) {
      const int nb = topo_.nb[at(c)][at(d)];
      if (nb >= 0 && find(nb) != r && mayOpen(dom[at(c)], d) && mayOpen(dom[at(nb)], oppositeDirection(d)))
        exits_[at(r)].emplace_back(c, d);
    }
  }
}

std::optional<RuleStep> Deducer::edgeStep(const Domains& dom) const {
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t now = edgeMatched(topo_, dom, c);
    if (now != dom[at(c)]) return RuleStep{Rule::EdgeMatching, c, dom[at(c)], now};
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::loopStep(const Domains& dom) {
  buildGroups(dom);
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t dc = dom[at(c)];
    if (single(dc)) continue;
    std::uint16_t keep = dc;
    const int self = find(c);
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      const int m = __builtin_ctz(rest);
      int roots[5] = {self};
      int count = 1;
      bool loop = false;
      for (int d = 0; d < 4 && !loop; ++d) {
        if (!(m & (1 << d)) || sureOpen(dc, d)) continue;  // closed, or already joined
        const int r = find(topo_.nb[at(c)][at(d)]);
        for (int k = 0; k < count; ++k) loop = loop || roots[k] == r;
        roots[count++] = r;
      }
      if (loop) keep = static_cast<std::uint16_t>(keep & ~(1u << m));
    }
    if (keep != dc) return RuleStep{Rule::Loop, c, dc, keep};
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::closedGroupStep(const Domains& dom) {
  buildGroups(dom);
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t dc = dom[at(c)];
    if (single(dc)) continue;
    std::uint16_t keep = dc;
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      const int m = __builtin_ctz(rest);
      // The group c joins with this way: its own and those of the tiles it opens to, each
      // of which must then open back toward c.
      int roots[5] = {find(c)};
      int count = 1;
      std::uint16_t backTo[4] = {};  // per direction of c: what the tile there may still be
      int joined[4] = {-1, -1, -1, -1};
      for (int d = 0; d < 4; ++d) {
        if (!(m & (1 << d))) continue;
        joined[d] = topo_.nb[at(c)][at(d)];
        backTo[d] = static_cast<std::uint16_t>(dom[at(joined[d])] & kMasksWith[at(oppositeDirection(d))]);
        const int r = find(joined[d]);
        bool known = false;
        for (int k = 0; k < count; ++k) known = known || roots[k] == r;
        if (!known) roots[count++] = r;
      }
      auto inGroup = [&](int r) {
        for (int k = 0; k < count; ++k)
          if (roots[k] == r) return true;
        return false;
      };
      auto stillOpen = [&](int x, int e) {
        for (int d = 0; d < 4; ++d)
          if (joined[d] == x) return (backTo[d] & kMasksWith[at(e)]) != 0;
        return true;
      };
      int tiles = 0;
      bool wayOut = false;
      for (int k = 0; k < count && !wayOut; ++k) {
        tiles += size_[at(roots[k])];
        for (auto [x, e] : exits_[at(roots[k])])
          if (x != c && !inGroup(find(topo_.nb[at(x)][at(e)])) && stillOpen(x, e)) {
            wayOut = true;
            break;
          }
      }
      if (!wayOut && tiles < present_) keep = static_cast<std::uint16_t>(keep & ~(1u << m));
    }
    if (keep != dc) return RuleStep{Rule::ClosedGroup, c, dc, keep};
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::lookAheadStep(const Domains& dom) {
  Domains trial;
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t dc = dom[at(c)];
    if (single(dc)) continue;
    std::uint16_t keep = dc;
    const auto& near = near_[at(c)];
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      const int m = __builtin_ctz(rest);
      trial = dom;
      trial[at(c)] = static_cast<std::uint16_t>(1u << m);
      bool dead = false, changed = true;
      while (changed && !dead) {
        changed = false;
        for (std::size_t k = 1; k < near.size() && !dead; ++k) {
          const int x = near[k];
          const std::uint16_t now = edgeMatched(topo_, trial, x);
          if (now == trial[at(x)]) continue;
          trial[at(x)] = now;
          changed = true;
          dead = now == 0;
        }
      }
      if (dead) keep = static_cast<std::uint16_t>(keep & ~(1u << m));
    }
    if (keep != dc) return RuleStep{Rule::LookAhead, c, dc, keep};
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::nextBy(Rule rule, const Domains& dom) {
  switch (rule) {
    case Rule::EdgeMatching: return edgeStep(dom);
    case Rule::Loop: return loopStep(dom);
    case Rule::ClosedGroup: return closedGroupStep(dom);
    case Rule::LookAhead: return lookAheadStep(dom);
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::next(const Domains& dom) {
  for (int c = 0; c < topo_.cells; ++c)
    if (!dom[at(c)]) return std::nullopt;  // a contradiction: nothing follows
  for (Rule rule : {Rule::EdgeMatching, Rule::Loop, Rule::ClosedGroup, Rule::LookAhead})
    if (auto step = nextBy(rule, dom)) return step;
  return std::nullopt;
}

DeductionProfile deductionProfile(const Board& b) {
  Topology topo(b.rows, b.cols);
  Deducer deducer(topo);
  return deducer.profile(b);
}

DeductionProfile Deducer::profile(const Board& b) {
  const Topology& topo = topo_;
  Deducer& deducer = *this;
  Domains dom = playerDomains(topo, b);
  DeductionProfile p;
  auto apply = [&](Rule rule, int c, std::uint16_t now) {
    const std::size_t r = static_cast<std::size_t>(rule);
    ++p.steps[r];
    if (single(now) && !single(dom[at(c)])) ++p.fixes[r];
    dom[at(c)] = now;
  };
  // Edge matching to its fixed point, which is the same whatever order the cells take.
  std::vector<int> work;
  std::vector<char> queued(at(topo.cells), 0);
  auto queue = [&](int c) {
    if (c >= 0 && !queued[at(c)]) {
      queued[at(c)] = 1;
      work.push_back(c);
    }
  };
  bool first = true;
  while (true) {
    // Edge matching first, always, and to its end.
    for (int c = 0; c < topo.cells; ++c) queue(c);
    while (!work.empty()) {
      const int c = work.back();
      work.pop_back();
      queued[at(c)] = 0;
      const std::uint16_t now = edgeMatched(topo, dom, c);
      if (now == dom[at(c)]) continue;
      apply(Rule::EdgeMatching, c, now);
      if (!now) return p;
      for (int d = 0; d < 4; ++d) queue(topo.nb[at(c)][at(d)]);
    }
    int open = 0;
    for (int c = 0; c < topo.cells; ++c) open += !single(dom[at(c)]);
    if (first) p.openAfterEdgeMatching = open;
    first = false;
    if (open == 0) {
      p.solved = true;
      return p;
    }
    std::optional<RuleStep> step;
    for (Rule rule : {Rule::Loop, Rule::ClosedGroup, Rule::LookAhead})
      if ((step = deducer.nextBy(rule, dom))) break;
    if (!step) return p;  // stuck: only a guess goes on
    apply(step->rule, step->cell, step->after);
    if (!step->after) return p;
  }
}

}  // namespace bm::levelgen

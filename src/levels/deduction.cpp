/*
 * Narrows, for each cell, a 16-bit set of the opening masks it may still take, where bit m stands
 * for mask m. The single-step methods only report a narrowed domain and leave storing it to the
 * caller. The profile loop stores them itself: it runs edge matching until nothing changes, takes
 * one step of the plainest harder rule that fires, and goes back to edge matching.
 */
#include "levels/deduction.h"

#include <cstdlib>

namespace bm::levelgen {
namespace {

std::size_t at(int c) { return static_cast<std::size_t>(c); }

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

// topo is kept by reference and must outlive the Deducer. Each near_ list starts with the cell
// itself, which lets look-ahead skip it by starting at index 1; a cell far from the edges gets 13
// entries.
Deducer::Deducer(const Topology& topo) : topo_(topo), groups_(topo), near_(at(topo.cells)) {
  for (int c = 0; c < topo.cells; ++c) {
    near_[at(c)].push_back(c);
    const int i = c / topo.cols, j = c % topo.cols;
    for (int a = std::max(0, i - 2); a <= std::min(topo.rows - 1, i + 2); ++a)
      for (int b = std::max(0, j - 2); b <= std::min(topo.cols - 1, j + 2); ++b)
        if ((a != i || b != j) && std::abs(a - i) + std::abs(b - j) <= 2) near_[at(c)].push_back(a * topo.cols + b);
  }
}

std::optional<RuleStep> Deducer::edgeStep(const Domains& dom) const {
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t now = matchSides(topo_, dom.data(), c, nullptr);
    if (now != dom[at(c)]) return RuleStep{Rule::EdgeMatching, c, dom[at(c)], now};
  }
  return std::nullopt;
}

std::optional<RuleStep> Deducer::groupStep(Rule rule, const Domains& dom) {
  // The groups keep a pointer to these domains, so they must not change while the turns below are
  // tested.
  groups_.build(dom.data());
  for (int c = 0; c < topo_.cells; ++c) {
    const std::uint16_t dc = dom[at(c)];
    if (single(dc)) continue;
    std::uint16_t keep = dc;
    // Clearing the lowest set bit visits each turn once: a domain with bits 3 and 6 set gives m =
    // 3, then m = 6.
    for (std::uint16_t rest = dc; rest; rest &= static_cast<std::uint16_t>(rest - 1)) {
      const auto m = static_cast<std::uint8_t>(__builtin_ctz(rest));
      if (rule == Rule::Loop ? groups_.closesLoop(c, m, nullptr) : groups_.shutsOff(c, m) > 0)
        keep = static_cast<std::uint16_t>(keep & ~(1u << m));
    }
    if (keep != dc) return RuleStep{rule, c, dc, keep};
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
        // The supposed cell is left out, and cells farther than two steps are read but not
        // narrowed, which keeps the hypothesis short. Domains only lose bits here, so the loop
        // ends.
        for (std::size_t k = 1; k < near.size() && !dead; ++k) {
          const int x = near[k];
          const std::uint16_t now = matchSides(topo_, trial.data(), x, nullptr);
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
    case Rule::Loop:
    case Rule::ClosedGroup: return groupStep(rule, dom);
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
    // Compared with the old domain before it is overwritten, so a tile counts as fixed only for
    // the rule that settled it.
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
      const std::uint16_t now = matchSides(topo, dom.data(), c, nullptr);
      if (now == dom[at(c)]) continue;
      apply(Rule::EdgeMatching, c, now);
      // A tile with no turn left ends the run with solved still false; in the first round
      // openAfterEdgeMatching then stays 0.
      if (!now) return p;
      for (int d = 0; d < 4; ++d) queue(topo.nb[at(c)][at(d)]);
    }
    int open = 0;
    for (int c = 0; c < topo.cells; ++c) open += !single(dom[at(c)]);
    // Taken in the first round only, before a harder rule has narrowed anything.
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
    // Only one harder step is taken before every cell is queued again, so a harder rule is counted
    // only where edge matching is stuck. Each step removes at least one turn, so the loop ends.
    apply(step->rule, step->cell, step->after);
    if (!step->after) return p;
  }
}

}  // namespace bm::levelgen

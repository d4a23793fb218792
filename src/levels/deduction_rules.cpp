#include "levels/deduction_rules.h"

#include <algorithm>

namespace bm::levelgen {
namespace {

std::size_t at(int c) { return static_cast<std::size_t>(c); }
constexpr std::uint16_t kAllMasks = 0xFFFF;
constexpr std::uint16_t kBlank = 1;  // mask 0 alone: no turn of a tile opens nowhere

bool sureOpen(std::uint16_t dom, int d) { return !(dom & masksWithout(d)); }
bool mayOpen(std::uint16_t dom, int d) { return dom & kMasksWith[at(d)]; }
bool opensToward(std::uint8_t mask, int d) { return (mask >> d) & 1; }

}  // namespace

std::uint16_t matchSides(const Topology& topo, const std::uint16_t* dom, int c, std::vector<DeductionCause>* causes) {
  std::uint16_t now = dom[at(c)];
  for (int d = 0; d < 4; ++d) {
    const int n = topo.nb[at(c)][at(d)];
    std::uint16_t keep = kAllMasks;
    bool opens = false;
    if (n < 0) {
      keep = masksWithout(d);
    } else {
      const std::uint16_t across = dom[at(n)];
      const int back = oppositeDirection(d);
      opens = sureOpen(across, back);
      if (opens) keep &= kMasksWith[at(d)];
      if (!mayOpen(across, back)) keep &= masksWithout(d);
    }
    if ((now & keep) == now) continue;  // this side says nothing new
    now &= keep;
    if (causes) causes->push_back({d, n, opens});
  }
  return now;
}

GroupRules::GroupRules(const Topology& topo)
    : topo_(topo), parent_(at(topo.cells)), size_(at(topo.cells)), exits_(at(topo.cells)) {}

int GroupRules::find(int c) {
  while (parent_[at(c)] != c) {
    parent_[at(c)] = parent_[at(parent_[at(c)])];
    c = parent_[at(c)];
  }
  return c;
}

bool GroupRules::joinedAlready(int c, int d) const {
  const int n = topo_.nb[at(c)][at(d)];
  return n >= 0 && sureOpen(dom_[at(c)], d) && sureOpen(dom_[at(n)], oppositeDirection(d));
}

// A way out is a side a tile may open toward a tile of another group that may open back.
void GroupRules::build(const std::uint16_t* dom) {
  dom_ = dom;
  const int n = topo_.cells;
  tiles_ = 0;
  for (int c = 0; c < n; ++c) {
    parent_[at(c)] = c;
    size_[at(c)] = 0;
    exits_[at(c)].clear();
  }
  for (int c = 0; c < n; ++c)
    for (int d : {0, 3})
      if (joinedAlready(c, d)) {
        const int a = find(c), b = find(topo_.nb[at(c)][at(d)]);
        if (a != b) parent_[at(a)] = b;
      }
  for (int c = 0; c < n; ++c) {
    if (dom[at(c)] == kBlank) continue;
    ++tiles_;
    const int r = find(c);
    ++size_[at(r)];
    for (int d = 0; d < 4; ++d) {
      const int nb = topo_.nb[at(c)][at(d)];
      if (nb >= 0 && find(nb) != r && mayOpen(dom[at(c)], d) && mayOpen(dom[at(nb)], oppositeDirection(d)))
        exits_[at(r)].emplace_back(c, d);
    }
  }
}

bool GroupRules::closesLoop(int c, std::uint8_t m, std::vector<DeductionCause>* causes) {
  int joined[5] = {find(c)};
  int count = 1;
  for (int d = 0; d < 4; ++d) {
    if (!opensToward(m, d)) continue;
    const int n = topo_.nb[at(c)][at(d)];
    if (n < 0 || joinedAlready(c, d)) continue;
    const int g = find(n);
    if (std::find(joined, joined + count, g) == joined + count) {
      joined[count++] = g;
      continue;
    }
    if (causes) {
      // The sides that reach that group: the earlier ones first.
      for (int e = 0; e < d; ++e) {
        const int other = topo_.nb[at(c)][at(e)];
        if (opensToward(m, e) && other >= 0 && !joinedAlready(c, e) && find(other) == g)
          causes->push_back({e, other, true});
      }
      causes->push_back({d, n, true});
    }
    return true;
  }
  return false;
}

int GroupRules::shutsOff(int c, std::uint8_t m) {
  // The group c joins with this turn: its own and those of the tiles it opens toward, each of
  // which must then open back toward c.
  int roots[5] = {find(c)};
  int count = 1;
  std::uint16_t backTo[4] = {};  // per direction of c: what the tile there may still be
  int joined[4] = {-1, -1, -1, -1};
  for (int d = 0; d < 4; ++d) {
    if (!opensToward(m, d) || topo_.nb[at(c)][at(d)] < 0) continue;
    joined[d] = topo_.nb[at(c)][at(d)];
    backTo[d] = static_cast<std::uint16_t>(dom_[at(joined[d])] & kMasksWith[at(oppositeDirection(d))]);
    const int r = find(joined[d]);
    if (std::find(roots, roots + count, r) == roots + count) roots[count++] = r;
  }
  auto inGroup = [&](int r) { return std::find(roots, roots + count, r) != roots + count; };
  auto stillOpen = [&](int x, int e) {
    for (int d = 0; d < 4; ++d)
      if (joined[d] == x) return (backTo[d] & kMasksWith[at(e)]) != 0;
    return true;
  };
  int tiles = 0;
  for (int k = 0; k < count; ++k) {
    tiles += size_[at(roots[k])];
    for (auto [x, e] : exits_[at(roots[k])])
      if (x != c && !inGroup(find(topo_.nb[at(x)][at(e)])) && stillOpen(x, e)) return 0;
  }
  return tiles < tiles_ ? tiles : 0;
}

}  // namespace bm::levelgen

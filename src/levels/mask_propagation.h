#pragma once
// Deduction over orientation domains for boards whose tiles form a tree when solved.
//
// Under the game's rule (every end reached, pipes may leak) a board whose tiles' openings
// add up to 2*(tiles-1) has two kinds of solution: either every tile is reached, and then
// every opening is matched and the tiles form a tree, or the reached tiles form such a tree
// by themselves and only straights and corners stay dark (whatever way those face). So each
// straight or corner away from the house may also be "absent" (mask 0), and a solution is an
// assignment where every opening is matched and the present tiles form one tree.
#include <array>
#include <cstdint>
#include <vector>

#include "levels/level_board.h"

namespace bm::levelgen {

constexpr int kMaxCells = 256;
using Domains = std::array<std::uint16_t, kMaxCells>;  // bit m: opening mask m still possible

struct Topology {
  int rows = 0;
  int cols = 0;
  int cells = 0;
  int house = -1;
  std::vector<std::array<std::int16_t, 4>> nb;  // neighbour per direction, -1 off the board

  Topology() = default;
  Topology(int r, int c);
};

// Orientation domains of a board; straights and corners other than the house may be absent.
Domains initialDomains(const Topology& topo, const Board& b);

class MaskPropagator {
 public:
  explicit MaskPropagator(const Topology& topo);
  // Narrows dom to a fixed point; false when no solution is left. queueAll re-examines every
  // cell, otherwise only those queued with touch().
  bool propagate(Domains& dom, bool queueAll);
  void touch(int c);
  // Queues the neighbours of a cell whose domain was narrowed from outside.
  void touchAround(int c);
  // For a fully narrowed domain: every opening matched and the present tiles form one tree.
  bool isTree(const Domains& dom) const;
  // Without the rules on connected groups only neighbours are compared: how far a player
  // gets by looking at one tile and the tiles around it.
  void setGroupRules(bool on) { groupRules_ = on; }

 private:
  bool edgePass(Domains& dom);
  int globalPass(Domains& dom);  // -1 contradiction, 0 nothing new, 1 narrowed
  int find(int c);
  void narrow(Domains& dom, int c, std::uint16_t keep, bool& changed);

  const Topology& topo_;
  bool groupRules_ = true;
  std::vector<int> stack_;
  std::vector<char> queued_;
  std::vector<int> parent_;
  std::vector<int> exits_;
  std::vector<int> exitCell_;
  std::vector<int> exitDir_;
  std::vector<char> present_;
};

inline bool single(std::uint16_t dom) { return dom && !(dom & (dom - 1)); }
inline int onlyMask(std::uint16_t dom) { return __builtin_ctz(dom); }

}  // namespace bm::levelgen

#pragma once
// The deduction rules, once, for the level checker's measure (levels/deduction.*) and the
// hint's explained steps (levels/deduction_explainer.*): each rule on a state of opening-mask
// domains (bit m: mask m still possible), with the sides of the tile that made it fire. The
// two differ only in the order they try the rules and tiles in, and in what they keep of it.
#include <cstdint>
#include <vector>

#include "levels/mask_propagation.h"

namespace bm::levelgen {

// One side of the tile that made a step fire.
struct DeductionCause {
  int side = 0;         // direction from the tile: 0 right, 1 down, 2 left, 3 up
  int neighbour = -1;   // the cell on that side; -1 for the board's edge
  bool opens = false;   // the neighbour opens toward the tile on every turn left
};

// Edge matching: cell c's domain narrowed by the board's edge (an opening cannot face it) and
// by its neighbours (an opening must meet one that may open back; a side every neighbour's turn
// opens toward must open). The sides that narrowed it go to `causes`, when given.
std::uint16_t matchSides(const Topology& topo, const std::uint16_t* dom, int c, std::vector<DeductionCause>* causes);

// The rules on connected groups: tiles joined by sides that both surely open. Built for one
// state of the domains, then asked about a turn of one tile at a time.
class GroupRules {
 public:
  explicit GroupRules(const Topology& topo);
  void build(const std::uint16_t* dom);
  // Loop rule: turned to mask m, tile c would join a group to itself. The sides that would
  // reach it twice go to `causes`, when given.
  bool closesLoop(int c, std::uint8_t m, std::vector<DeductionCause>* causes);
  // Closed-group rule: turned to mask m, tile c would leave its group, with those it joins,
  // no way out short of holding every tile. The tiles it would shut off, c among them; 0
  // when it would not.
  int shutsOff(int c, std::uint8_t m);

 private:
  int find(int c);
  bool joinedAlready(int c, int d) const;

  const Topology& topo_;
  const std::uint16_t* dom_ = nullptr;
  std::vector<int> parent_;
  std::vector<int> size_;                                // tiles per group root
  std::vector<std::vector<std::pair<int, int>>> exits_;  // per root: (cell, direction) ways out
  int tiles_ = 0;
};

}  // namespace bm::levelgen

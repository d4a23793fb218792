#pragma once
// Deduction as a player does it, one step at a time and each step by one named rule, on a
// board where every tile belongs to the solved tree. The rules, from the plainest on:
//  - edge matching: a tile faces only ways its neighbours can meet (an opening toward an
//    edge, a blank or a tile that cannot open back is out; one every neighbour way needs
//    is in);
//  - loop rule: a way that joins a connected group to itself closes a loop;
//  - closed-group rule: a way that leaves a connected group with no way out, short of
//    holding every tile, cuts it off;
//  - look-ahead: a way after which edge matching, followed two tiles out, leaves some tile
//    no way to face.
// A stronger rule is used only where every plainer one is stuck, so the steps tell how much
// a board asks. Pure: the state is the domains passed in, so hints can replay it. The rules
// themselves are deduction_rules.h's, which the hint's explainer uses too; this is the order
// the measure takes them in.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "levels/deduction_rules.h"
#include "levels/level_board.h"
#include "levels/mask_propagation.h"

namespace bm::levelgen {

enum class Rule : std::uint8_t { EdgeMatching, Loop, ClosedGroup, LookAhead };
constexpr int kRuleCount = 4;

struct RuleStep {
  Rule rule = Rule::EdgeMatching;
  int cell = -1;
  std::uint16_t before = 0;  // the cell's domain before the step
  std::uint16_t after = 0;   // and after it
};

// Every orientation of every tile (blanks open nowhere), less those opening off the board.
Domains playerDomains(const Topology& topo, const Board& b);

struct DeductionProfile;

class Deducer {
 public:
  explicit Deducer(const Topology& topo);
  // The next step from these domains by the plainest rule that narrows a cell, lowest cell
  // first; none when the domains are solved, or stuck without guessing.
  std::optional<RuleStep> next(const Domains& dom);
  // One step of one rule, none when that rule narrows no cell.
  std::optional<RuleStep> nextBy(Rule rule, const Domains& dom);
  // Plays the rules through on a board of this topology (see deductionProfile).
  DeductionProfile profile(const Board& b);

 private:
  std::optional<RuleStep> edgeStep(const Domains& dom) const;
  std::optional<RuleStep> lookAheadStep(const Domains& dom);
  // Loop or closed group: the lowest cell some of whose turns the rule rules out, less all of them.
  std::optional<RuleStep> groupStep(Rule rule, const Domains& dom);

  const Topology& topo_;
  GroupRules groups_;
  std::vector<std::vector<int>> near_;  // per cell: cells within two steps, itself first
};

struct DeductionProfile {
  bool solved = false;                    // the rules fix every tile, no guessing
  std::array<int, kRuleCount> fixes{};    // tiles whose last open choice each rule settled
  std::array<int, kRuleCount> steps{};    // steps taken by each rule
  int openAfterEdgeMatching = 0;          // tiles edge matching alone leaves undecided
  // Steps where edge matching was stuck: loop + closed group + 2 * look-ahead (a look-ahead
  // weighs two, as it asks to follow a hypothesis). The measure of a level's difficulty.
  int difficulty() const { return steps[1] + steps[2] + 2 * steps[3]; }
  int hardSteps() const { return steps[1] + steps[2] + steps[3]; }
};

// Plays the rules through from the loaded board's shapes (its orientations do not matter).
DeductionProfile deductionProfile(const Board& b);

}  // namespace bm::levelgen

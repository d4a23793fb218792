#pragma once
// Verifies shipped level lists: format, the rules every level must keep, distinct boards,
// and the difficulty ramp; gathers per-pack statistics.
#include <string>
#include <string_view>
#include <vector>

#include "levels/deduction.h"

namespace bm::levelgen {

struct LevelIssue {
  int pack = 0;
  int level = 0;  // 0 for a problem of the whole list
  std::string reason;
};

struct Summary {
  int min = 0;
  int median = 0;
  int max = 0;
};

struct LevelFacts {
  int tiles = 0;     // house, pipes and ends
  int ends = 0;
  int branches = 0;  // tees and crosses, the house included
  int crosses = 0;
  int par = 0;
  DeductionProfile deduction;  // how a player's rules solve it
};

// Facts of a solved board (its orientations are not looked at) with the par it was loaded at.
LevelFacts levelFacts(const Board& solved, int par);

struct PackReport {
  int pack = 0;
  int levels = 0;
  std::vector<LevelFacts> facts;  // of the levels that passed every rule, in order
  std::vector<LevelFacts> peer;   // the peer's boards of the same size, when compared
  Summary tiles, ends, branches, par;
  std::vector<LevelIssue> issues;
};

// Checks one level list of the given pack; expectedCount 0 accepts any count. The ramp is
// judged only on a whole pack without other failures.
PackReport checkLevelList(std::string_view text, int pack, int expectedCount = 300, bool judgeRamp = true);

// Checks the difficulty ramp on the facts of a pack that passed the level rules.
std::vector<LevelIssue> checkRamp(int pack, const std::vector<LevelFacts>& facts);

std::string formatReport(const PackReport& r);

}  // namespace bm::levelgen

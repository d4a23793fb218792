#pragma once
// Makes levels: a tree of pipes grown from the house, reshaped where deduction leaves a
// choice open until its orientation follows from the board alone, then turned away from
// the solution.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "levels/level_board.h"
#include "levels/level_profile.h"

namespace bm::levelgen {

struct GeneratedLevel {
  Board loaded;   // as the player gets it
  Board solved;   // the one solution
  int par = 0;
  int attempts = 0;  // trees started
  int repairs = 0;   // local changes made to them
  int beyondNeighbourLogic = 0;  // tiles a player cannot fix from their neighbours alone (when candidates compete)
};

struct GeneratorStats {
  long trees = 0;
  long repairs = 0;
};

// One level with the given profile from its own seed; deterministic. Boards of side 2 to 16.
// With several candidates, the one that asks most of the player's reasoning is kept.
GeneratedLevel generateLevel(int pack, const LevelProfile& profile, std::uint64_t seed,
                             GeneratorStats* stats = nullptr);

// Levels 1..count of a pack, each different from the earlier ones (also turned or
// mirrored); level k depends only on the seed and the levels before it.
std::vector<GeneratedLevel> generatePack(int pack, int count, std::uint64_t seed,
                                         const std::function<void(int done)>& progress = {});

}  // namespace bm::levelgen

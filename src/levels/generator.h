#pragma once
// Makes levels: a tree of pipes grown from the house, reshaped where deduction leaves a
// choice open until its orientation follows from the board alone, then turned away from
// the solution.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "levels/deduction.h"
#include "levels/level_board.h"
#include "levels/level_profile.h"

namespace bm::levelgen {

struct GeneratedLevel {
  Board loaded;   // as the player gets it
  Board solved;   // the one solution
  int par = 0;
  int attempts = 0;  // trees started
  int repairs = 0;   // local changes made to them
  DeductionProfile deduction;  // when a difficulty was aimed at
};

struct GeneratorStats {
  long trees = 0;
  long repairs = 0;
};

// One level with the given profile from its own seed; deterministic. Boards of side 2 to 16.
// With a difficulty aimed at, boards are made until `candidates` of them have it (or the
// search limit is reached, keeping the nearest), and the one edge matching leaves most open
// is kept.
GeneratedLevel generateLevel(int pack, const LevelProfile& profile, std::uint64_t seed,
                             GeneratorStats* stats = nullptr);

// Levels 1..count of a pack, each different from the earlier ones (also turned or
// mirrored); level k depends only on the seed and the levels before it. Levels past the
// introduction are made on up to `threads` threads; the pack is the same for any number.
std::vector<GeneratedLevel> generatePack(int pack, int count, std::uint64_t seed,
                                         const std::function<void(int done)>& progress = {}, int threads = 1);

}  // namespace bm::levelgen

#pragma once
// The difficulty ramp through a pack: what a level of a given number should look like.
namespace bm::levelgen {

constexpr int kPackLength = 300;
// Where in a pack (0 first level ... 1 last) the boards become full.
constexpr double kFullFrom = 1.0 / 3.0;
// Levels up to here (a third of the pack) are the introduction; from the next one on the
// boards are full and each level aims at a number of deduction steps that climbs to the end.
constexpr int introLevels(int packLength) { return packLength / 3; }

struct LevelProfile {
  int tiles = 0;          // tiles on the board, house and ends included
  int maxDegree = 4;      // 3 keeps crosses out
  int maxBranches = 0;    // tees and crosses allowed
  double straightness = 0.5;  // chance that the tree grows on from its newest tile
  int par = 1;            // quarter turns the player should need, aimed at when turning tiles away
  // Past the introduction: the difficulty aimed at (DeductionProfile::difficulty, -1 for
  // none), how many boards of that difficulty are weighed (the one edge matching leaves most
  // open is kept), and how many boards are made at most looking for them (the nearest wins).
  int difficulty = -1;
  int candidates = 1;
  int searchLimit = 1;
};

// The difficulty the climb aims at for a level past the introduction: from a tenth of the
// pack's top (3 steps past edge matching on 5x5 to 7x7, 3.5 on 8x8, 4 on 9x9) at its start
// to the top at the last level, as a straight line.
double climbFor(int pack, int level, int packLength = kPackLength);

// Profile of level number `level` (1-based) of the pack with the given board side.
LevelProfile profileFor(int pack, int level, int packLength = kPackLength);

}  // namespace bm::levelgen

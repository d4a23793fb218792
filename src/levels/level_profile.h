#pragma once
// The difficulty ramp through a pack: what a level of a given number should look like.
namespace bm::levelgen {

constexpr int kPackLength = 300;
// Where in a pack (0 first level ... 1 last) the boards become full.
constexpr double kFullFrom = 1.0 / 3.0;
// Candidate boards weighed for a pack's last level: 2 to this power.
constexpr int kCandidateDoublings = 8;

struct LevelProfile {
  int tiles = 0;          // tiles on the board, house and ends included
  int maxDegree = 4;      // 3 keeps crosses out
  int maxBranches = 0;    // tees and crosses allowed
  double straightness = 0.5;  // chance that the tree grows on from its newest tile
  int par = 1;            // quarter turns the player should need, aimed at when turning tiles away
  int candidates = 1;     // boards made to keep the one that needs the most reasoning
};

// Profile of level number `level` (1-based) of the pack with the given board side.
LevelProfile profileFor(int pack, int level, int packLength = kPackLength);

}  // namespace bm::levelgen

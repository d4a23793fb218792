#pragma once
// The difficulty climb of a pack at a glance: means of each measure per tenth of the pack,
// how steadily the deduction a level asks rises with its number, and how the last levels
// compare with the peer's boards (Net's) of the same size, measured by the same code.
#include <string>
#include <vector>

#include "levels/level_checker.h"

namespace bm::levelgen {

struct Measure {
  const char* name;
  double (*of)(const LevelFacts&);
  bool againstPeer;  // the last tenth must ask at least as much as the peer's boards
};

// Tiles, ends, branches, par, then the deduction: tiles edge matching leaves open, tiles
// each stronger rule fixes, steps that need each, and the difficulty (see DeductionProfile).
const std::vector<Measure>& measures();

// Mean of a measure over levels first+1 ... last (0-based half-open range).
double meanOf(const std::vector<LevelFacts>& facts, int first, int last, const Measure& m);

// Spearman's rank correlation (ties share their mean rank); 0 when either side is constant.
double rankCorrelation(const std::vector<double>& x, const std::vector<double>& y);

// Rank correlation of the difficulty with the level number over levels first+1 ... last.
double difficultyRankCorrelation(const std::vector<LevelFacts>& facts, int first, int last);

// The climb a full pack of 300 keeps from level 101 on: the mean difficulty rises from each
// tenth to the next, it correlates with the level number over 201-300 (>= 0.6), and the last
// tenth asks at least as much as the peer's boards (when given) on every peer measure.
std::vector<LevelIssue> checkClimb(int pack, const std::vector<LevelFacts>& facts, const std::vector<LevelFacts>& peer);

// The table of tenths, the rank correlations and the peer comparison.
std::string formatClimb(const std::vector<LevelFacts>& facts, const std::vector<LevelFacts>& peer);

}  // namespace bm::levelgen

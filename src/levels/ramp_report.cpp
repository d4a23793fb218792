/*
 * Averages level facts over stretches of a pack and judges whether difficulty climbs along it. The
 * table from measures() drives both outputs: checkClimb turns broken rules into LevelIssue
 * entries, while formatClimb prints the same means as text. Both reduce ranges through meanOf and
 * take the trend from difficultyRankCorrelation, which compares ranks rather than raw values.
 * Ranges are 0-based and half-open inside the code, and become 1-based level numbers in messages
 * and issues.
 */
#include "levels/ramp_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "levels/level_profile.h"

namespace bm::levelgen {
namespace {

constexpr int kClimbFrom = 100;     // levels up to here are the introduction
constexpr int kSteadyFrom = 200;    // the rank correlation is taken over the last hundred
constexpr double kMinRankCorrelation = 0.6;

// The enum value of the rule indexes both deduction arrays, so the order of Rule has to match the
// order in which they are filled.
double rule(const LevelFacts& f, Rule r, bool fixes) {
  const auto i = static_cast<std::size_t>(r);
  return fixes ? f.deduction.fixes[i] : f.deduction.steps[i];
}

// Gives 1-based ranks in the input's order, with equal values sharing their mean rank. {5, 3, 5}
// sorts to positions 1, 0, 2: the 3 gets rank 1, and both 5s get (1 + 2) / 2 + 1 = 2.5.
std::vector<double> ranks(const std::vector<double>& v) {
  std::vector<std::size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  std::vector<double> r(v.size());
  // Each pass handles one run of equal values, i to j in sorted order, then jumps past it.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
    const double mean = (static_cast<double>(i + j) / 2.0) + 1.0;
    for (std::size_t k = i; k <= j; ++k) r[order[k]] = mean;
    i = j + 1;
  }
  return r;
}

// Turns a half-open 0-based range into inclusive level numbers: (200, 300) reads "levels 201-300".
std::string span(int first, int last) { return "levels " + std::to_string(first + 1) + "-" + std::to_string(last); }

}  // namespace

// The difficulty entry has to stay last, because checkClimb fetches it with back(). The table is
// built on the first call and lives until the program ends, so references to its entries stay
// valid.
const std::vector<Measure>& measures() {
  static const std::vector<Measure> all = {
      {"tiles", [](const LevelFacts& f) { return double(f.tiles); }, false},
      {"ends", [](const LevelFacts& f) { return double(f.ends); }, false},
      {"branches", [](const LevelFacts& f) { return double(f.branches); }, false},
      {"par", [](const LevelFacts& f) { return double(f.par); }, false},
      {"open after edge matching", [](const LevelFacts& f) { return double(f.deduction.openAfterEdgeMatching); }, true},
      {"fixed by loop rule", [](const LevelFacts& f) { return rule(f, Rule::Loop, true); }, false},
      {"fixed by closed group", [](const LevelFacts& f) { return rule(f, Rule::ClosedGroup, true); }, false},
      {"fixed by look-ahead", [](const LevelFacts& f) { return rule(f, Rule::LookAhead, true); }, false},
      {"loop-rule steps", [](const LevelFacts& f) { return rule(f, Rule::Loop, false); }, false},
      {"closed-group steps", [](const LevelFacts& f) { return rule(f, Rule::ClosedGroup, false); }, false},
      {"look-ahead steps", [](const LevelFacts& f) { return rule(f, Rule::LookAhead, false); }, false},
      {"steps past edge matching", [](const LevelFacts& f) { return double(f.deduction.hardSteps()); }, true},
      {"difficulty", [](const LevelFacts& f) { return double(f.deduction.difficulty()); }, true},
  };
  return all;
}

// The range is clamped to the facts at hand, and an empty one yields 0 instead of dividing by
// zero.
double meanOf(const std::vector<LevelFacts>& facts, int first, int last, const Measure& m) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(facts.size()));
  if (last <= first) return 0;
  double sum = 0;
  for (int k = first; k < last; ++k) sum += m.of(facts[static_cast<std::size_t>(k)]);
  return sum / (last - first);
}

double rankCorrelation(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) return 0;
  const std::vector<double> rx = ranks(x), ry = ranks(y);
  // Sharing ranks among ties leaves their sum unchanged, so the mean of n ranks is (n + 1) / 2
  // without adding them up.
  const double mean = (static_cast<double>(n) + 1.0) / 2.0;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxy += (rx[i] - mean) * (ry[i] - mean);
    sxx += (rx[i] - mean) * (rx[i] - mean);
    syy += (ry[i] - mean) * (ry[i] - mean);
  }
  // A constant side has no spread, and the quotient would be 0 / 0.
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

double difficultyRankCorrelation(const std::vector<LevelFacts>& facts, int first, int last) {
  std::vector<double> level, difficulty;
  for (int k = std::max(first, 0); k < std::min(last, static_cast<int>(facts.size())); ++k) {
    // The 0-based index serves as the level number, since a constant offset does not change ranks.
    level.push_back(k);
    difficulty.push_back(facts[static_cast<std::size_t>(k)].deduction.difficulty());
  }
  return rankCorrelation(level, difficulty);
}

std::vector<LevelIssue> checkClimb(int pack, const std::vector<LevelFacts>& facts, const std::vector<LevelFacts>& peer) {
  std::vector<LevelIssue> out;
  const int n = static_cast<int>(facts.size());
  // Other lengths are not judged, so an empty result for them does not mean that the climb holds.
  if (n != kPackLength) return out;
  const Measure& difficulty = measures().back();
  // Integer division rounds the starting tenth down: for n = 300, g starts at 3, so the first pair
  // compared is levels 91-120 and 121-150, and the last is 241-270 and 271-300.
  for (int g = kClimbFrom * 10 / n; g + 1 < 10; ++g) {
    const int a = g * n / 10, b = (g + 1) * n / 10, c = (g + 2) * n / 10;
    // Equal means count as an issue too, as the rise must be strict. It is filed under the first
    // level of the later tenth.
    if (meanOf(facts, b, c, difficulty) <= meanOf(facts, a, b, difficulty))
      out.push_back({pack, b + 1, "climb: " + span(b, c) + " ask no more deduction than " + span(a, b)});
  }
  // Constant difficulty gives 0 here, which falls under the threshold and is reported as well.
  const double rho = difficultyRankCorrelation(facts, kSteadyFrom, n);
  if (rho < kMinRankCorrelation) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "climb: difficulty follows the level number over %s only at rank correlation %.2f",
                  span(kSteadyFrom, n).c_str(), rho);
    out.push_back({pack, kSteadyFrom + 1, buf});
  }
  if (!peer.empty())
    for (const Measure& m : measures()) {
      if (!m.againstPeer) continue;
      // With n = 300 this takes levels 271-300 against the mean of the whole peer set; a tie
      // passes.
      const double ours = meanOf(facts, n - n / 10, n, m), theirs = meanOf(peer, 0, static_cast<int>(peer.size()), m);
      if (ours < theirs) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "climb: the last tenth's %s %.2f is below the peer's %.2f", m.name, ours, theirs);
        out.push_back({pack, n - n / 10 + 1, buf});
      }
    }
  return out;
}

std::string formatClimb(const std::vector<LevelFacts>& facts, const std::vector<LevelFacts>& peer) {
  std::string out;
  char buf[256];
  const int n = static_cast<int>(facts.size());
  // Below ten levels some tenths would be empty, so there is no table at all.
  if (n < 10) return out;
  // Means of each tenth of the pack, and of the peer's boards beside the last.
  std::snprintf(buf, sizeof buf, "  %-26s%s\n", "means by tenth", peer.empty() ? "" : "                                                               peer");
  out += buf;
  for (const Measure& m : measures()) {
    std::snprintf(buf, sizeof buf, "  %-26s", m.name);
    out += buf;
    for (int g = 0; g < 10; ++g) {
      // Multiplying before dividing makes neighbouring tenths meet without gaps: 25 levels split
      // at 0, 2, 5, 7, 10 and so on.
      std::snprintf(buf, sizeof buf, " %5.1f", meanOf(facts, g * n / 10, (g + 1) * n / 10, m));
      out += buf;
    }
    if (!peer.empty()) {
      const double ours = meanOf(facts, n - n / 10, n, m), theirs = meanOf(peer, 0, static_cast<int>(peer.size()), m);
      std::snprintf(buf, sizeof buf, "   %5.1f%s", theirs, m.againstPeer ? (ours >= theirs ? "  last tenth >= peer" : "  last tenth < peer") : "");
      out += buf;
    }
    out += "\n";
  }
  std::snprintf(buf, sizeof buf, "  rank correlation of difficulty with level: %s %.2f, %s %.2f\n", span(kClimbFrom, n).c_str(),
                difficultyRankCorrelation(facts, kClimbFrom, n), span(kSteadyFrom, n).c_str(),
                difficultyRankCorrelation(facts, kSteadyFrom, n));
  out += buf;
  int stuck = 0;
  // Counts the boards that deduction left unsolved; each true adds one.
  for (const LevelFacts& f : peer) stuck += !f.deduction.solved;
  if (!peer.empty()) {
    std::snprintf(buf, sizeof buf, "  peer: %zu boards, %d of them need a guess past the rules\n", peer.size(), stuck);
    out += buf;
  }
  return out;
}

}  // namespace bm::levelgen

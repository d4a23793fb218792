#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/deduction.h"
#include "levels/deduction_explainer.h"
#include "levels/game_bridge.h"
#include "levels/peer_boards.h"
#include "levels/ramp_report.h"
#include "levels/solver.h"

namespace bm::levelgen {
namespace {

std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

constexpr std::uint16_t m(int mask) { return static_cast<std::uint16_t>(1u << mask); }

// Each rule on a state made to need it (2x2 or 2x3 cells, row-major; directions 0 right,
// 1 row above, 2 left, 3 row below). Masks may mix shapes: the rules look at masks only.
TEST(DeductionMeasure, EachRuleOnAStateThatNeedsIt) {
  struct Case {
    const char* what;
    Rule rule;
    int rows, cols;
    std::vector<std::uint16_t> dom;
    int cell;
    std::uint16_t after;
  };
  const std::uint16_t any = 0xFFFE;
  const Case cases[] = {
      // Two ends facing each other would be a group of two with no way out.
      {"closed group", Rule::ClosedGroup, 2, 3,
       {m(0b0001) | m(0b1000), m(0b0100) | m(0b0001) | m(0b1000), any, any, any, any}, 0, m(0b1000)},
      // Cells 0, 1 and 3 are joined through 0 and 1's sure openings; cell 2 opening right
      // as well as up would close the square.
      {"loop", Rule::Loop, 2, 2, {m(0b1001), m(0b1100), m(0b0011) | m(0b0010), m(0b0110)}, 2, m(0b0010)},
      // Cell 0 opening right leaves cell 2 only its way right, which cell 3 (up only) cannot meet.
      {"look-ahead", Rule::LookAhead, 2, 2,
       {m(0b0001) | m(0b1000), m(0b1100) | m(0b1000), m(0b0010) | m(0b0001), m(0b0010)}, 0, m(0b1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Topology topo(c.rows, c.cols);
    Domains dom{};
    for (int k = 0; k < topo.cells; ++k) {
      dom[static_cast<std::size_t>(k)] = c.dom[static_cast<std::size_t>(k)];
      for (int d = 0; d < 4; ++d)
        if (topo.nb[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] < 0)
          dom[static_cast<std::size_t>(k)] &= masksWithout(d);
    }
    Deducer deducer(topo);
    auto step = deducer.nextBy(c.rule, dom);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->rule, c.rule);
    EXPECT_EQ(step->cell, c.cell);
    EXPECT_EQ(step->before, dom[static_cast<std::size_t>(c.cell)]);
    EXPECT_EQ(step->after, c.after);
  }
}

// Played step by step, the rules never drop a tile's solved way, end on the solution with
// no guess, and use a stronger rule only where the plainer ones are stuck: on shipped levels
// and on the peer's boards.
TEST(DeductionMeasure, StepsKeepTheSolutionAndEndOnIt) {
  std::vector<Board> loaded;
  for (int pack = 5; pack <= 9; pack += 2) {
    auto lines = fileLines("assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
    ASSERT_EQ(lines.size(), 301u);
    for (std::size_t k = 100; k <= 300; k += 20) {
      auto model = modelFromLevelString(lines[k]);
      ASSERT_TRUE(model);
      loaded.push_back(*boardFromModel(*model));
    }
  }
  for (const std::string& line : fileLines("tools/levelgen/peer/net_9x9.txt")) {
    auto b = boardFromNetDescription(line);
    ASSERT_TRUE(b) << line;
    loaded.push_back(*b);  // as the peer deals it, turned away from its solution
  }
  // The peer's boards are unique as trees (a dark tile would be a second solution under
  // our rule): their solution is the tree the steps end on, and a rule that dropped it would
  // leave them stuck or on no tree.
  std::vector<Board> solved;
  for (Board b : loaded) {
    SolveResult s = solveLevel(b);
    ASSERT_NE(s.count, 0) << toLevelString(b);
    if (s.count == 1)
      for (int c = 0; c < b.size(); ++c) b.cells[static_cast<std::size_t>(c)].dir = s.dirs[static_cast<std::size_t>(c)];
    else
      b.rows = -b.rows;  // marked: solution not known beforehand
    solved.push_back(b);
  }
  int hardSteps = 0;
  for (Board b : solved) {
    const bool known = b.rows > 0;
    b.rows = std::abs(b.rows);
    SCOPED_TRACE(toLevelString(b));
    Topology topo(b.rows, b.cols);
    for (int c = 0; c < b.size(); ++c)
      if (b.cells[static_cast<std::size_t>(c)].kind == Kind::House) topo.house = c;
    Deducer deducer(topo);
    Domains dom = playerDomains(topo, b);
    DeductionProfile profile = deductionProfile(b);
    std::array<int, kRuleCount> steps{};
    while (auto step = deducer.next(dom)) {
      if (known) {
        const std::uint16_t sol = m(b.cells[static_cast<std::size_t>(step->cell)].mask());
        ASSERT_NE(step->after & sol, 0) << "rule " << static_cast<int>(step->rule) << " dropped the solution";
      }
      ASSERT_EQ(step->after & ~step->before, 0);
      ASSERT_NE(step->after, step->before);
      for (Rule plainer = Rule::EdgeMatching; plainer < step->rule; plainer = static_cast<Rule>(static_cast<int>(plainer) + 1))
        ASSERT_FALSE(deducer.nextBy(plainer, dom));
      ++steps[static_cast<std::size_t>(step->rule)];
      dom[static_cast<std::size_t>(step->cell)] = step->after;
    }
    for (int c = 0; c < topo.cells; ++c) {
      ASSERT_TRUE(single(dom[static_cast<std::size_t>(c)])) << "stuck at cell " << c;
      if (known) {
        ASSERT_EQ(dom[static_cast<std::size_t>(c)], m(b.cells[static_cast<std::size_t>(c)].mask()));
      }
    }
    MaskPropagator prop(topo);
    EXPECT_TRUE(prop.isTree(dom));
    EXPECT_TRUE(profile.solved);
    // The profile takes the same stronger steps (edge matching may take another order).
    for (int r = 1; r < kRuleCount; ++r) EXPECT_EQ(profile.steps[static_cast<std::size_t>(r)], steps[static_cast<std::size_t>(r)]);
    hardSteps += profile.hardSteps();
  }
  EXPECT_GT(hardSteps, 0);  // the boards above do need the stronger rules
}

// The measure and the hint explainer apply the same plain rules: on every shipped level they
// agree on whether matching tiles to their neighbours is enough, and both finish it.
TEST(DeductionMeasure, AgreesWithTheExplainerOnTheShippedLevels) {
  for (int pack = 5; pack <= 9; ++pack) {
    auto lines = fileLines("assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
    ASSERT_EQ(lines.size(), 301u);
    for (std::size_t k = 1; k < lines.size(); ++k) {
      auto b = parseLevel(lines[k]);
      ASSERT_TRUE(b);
      const Deductions explained = explainDeductions(*b);
      bool groupRule = false;
      for (const auto& step : explained.steps)
        groupRule = groupRule || step.rule == DeductionRule::Loop || step.rule == DeductionRule::ClosedGroup;
      const DeductionProfile measured = deductionProfile(*b);
      EXPECT_EQ(measured.openAfterEdgeMatching > 0, groupRule) << pack << "x" << pack << " level " << k;
      EXPECT_TRUE(measured.solved && explained.solved) << pack << "x" << pack << " level " << k;
    }
  }
}

TEST(DeductionMeasure, PeerDescriptionsRead) {
  auto b = boardFromNetDescription("3x2:2a4218");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->rows, 2);
  EXPECT_EQ(b->cols, 3);
  // "2" opens up (our direction 1), "a" up and down, "8" down.
  EXPECT_EQ(b->cells[0].mask(), 0b0010);
  EXPECT_EQ(b->cells[1].mask(), 0b1010);
  EXPECT_EQ(b->cells[5].mask(), 0b1000);
  EXPECT_EQ(b->cells[4].kind, Kind::House);  // the middle tile, Net's source
  for (const char* bad : {"3x2:2a42", "3x2:2a4210", "3x2w:2a4218", "3x2:2a4218v", "x2:2a4218", "3x2"})
    EXPECT_FALSE(boardFromNetDescription(bad)) << bad;
}

TEST(DeductionMeasure, RankCorrelation) {
  EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {10, 20, 30, 40}), 1.0);
  EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0);
  EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {5, 5, 5, 5}), 0.0);
  // Ties share their mean rank: ranks (1, 2.5, 2.5, 4) against (1, 2, 3, 4).
  EXPECT_NEAR(rankCorrelation({1, 2, 3, 4}, {0, 7, 7, 9}), 4.5 / std::sqrt(5.0 * 4.5), 1e-12);
}

}  // namespace
}  // namespace bm::levelgen

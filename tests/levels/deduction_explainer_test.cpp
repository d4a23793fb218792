/*
 * Checks the explained deductions on fixed boards and on whole level lists. A level string is
 * parsed into a board, explainDeductions turns it into an ordered list of steps and the tile
 * states they end in, and stepText words a step for the player. The fixed boards pin which rule is
 * needed and the exact sentence. The shipped and daily boards are compared with solveLevel, which
 * supplies the solution the steps must keep and finally reach.
 */
#include "levels/deduction_explainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "levels/daily_board.h"
#include "levels/mask_propagation.h"
#include "levels/solver.h"

namespace bm::levelgen {
namespace {

Board board(const std::string& level) {
  // A string that does not parse fails the test here, yet a default board is returned so that the
  // caller never dereferences an empty optional.
  auto b = parseLevel(level);
  EXPECT_TRUE(b) << level;
  return b ? *b : Board{};
}

bool hasStep(const Deductions& d, DeductionRule rule) {
  for (const DeductionStep& s : d.steps)
    if (s.rule == rule) return true;
  return false;
}

TEST(Deductions, EachRuleIsTheOnlyWayForwardOnItsBoard) {
  struct Case {
    const char* what;
    const char* level;
    DeductionRules without;
    DeductionRule needed;
  };
  // The flags switch off the rule named last in the case: {false, true} goes with Loop, {true,
  // false} with ClosedGroup.
  const Case cases[] = {
      {"a corner whose other turn would join a tee it already reaches",
       "4,4,0,701,701,1000,1002,703,803,803,703,803,700,1002,1000,313,1003,0", {false, true}, DeductionRule::Loop},
      {"two ends that could only face each other",
       "4,4,1002,703,1002,1000,703,803,802,700,700,800,900,111,1003,1003,1002,0", {true, false}, DeductionRule::ClosedGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Board b = board(c.level);
    // Unsolved without a contradiction means the remaining rules ran out of conclusions, not that
    // they reached an impossible state.
    const Deductions stalled = explainDeductions(b, c.without);
    EXPECT_FALSE(stalled.solved);
    EXPECT_FALSE(stalled.contradiction);
    const Deductions all = explainDeductions(b);
    EXPECT_TRUE(all.solved);
    EXPECT_TRUE(hasStep(all, c.needed));
  }
}

TEST(Deductions, TextsNameTheTileAndTheReason) {
  struct Case {
    const char* level;
    std::size_t step;
    const char* text;
  };
  // The step index pins the order of the steps as well as their wording. Rows in the text count
  // from the end of the string: in the 2x2 board the last code, 1001, is the end in row 1, column
  // 2, and the empty cell to its left is the 0 before it.
  const Case cases[] = {
      {"1,3,110,601,1002", 0, "The house in row 1, column 1: its bottom, left side and top face the edge, so it must open right."},
      {"1,3,110,601,1002", 2,
       "The end in row 1, column 3: its right side and bottom face the edge and the straight to its left opens toward it, "
       "so it must open left."},
      {"2,2,110,703,0,1001", 0,
       "The end in row 1, column 2: its right side and top face the edge and the cell to its left is empty, so it must open down."},
  };
  for (const Case& c : cases) {
    const Board b = board(c.level);
    const Deductions d = explainDeductions(b);
    ASSERT_LT(c.step, d.steps.size()) << c.level;
    EXPECT_EQ(stepText(b, d.steps[c.step]), c.text);
  }
  // The first step of the group rules on their boards.
  struct GroupCase {
    const char* level;
    DeductionRule rule;
    const char* text;
  };
  const GroupCase groupCases[] = {
      {"4,4,0,701,701,1000,1002,703,803,803,703,803,700,1002,1000,313,1003,0", DeductionRule::Loop,
       "The corner in row 3, column 2 cannot open right and down: the tee to its right is already joined to it another way, "
       "so that would close a loop. So it must open down and left."},
      {"4,4,1002,703,1002,1000,703,803,802,700,700,800,900,111,1003,1003,1002,0", DeductionRule::ClosedGroup,
       "The end in row 1, column 1 cannot open right: that would shut it and the tile joined to it off from the rest "
       "of the board. So it must open down."},
  };
  for (const GroupCase& c : groupCases) {
    const Board b = board(c.level);
    const Deductions d = explainDeductions(b);
    auto it = std::find_if(d.steps.begin(), d.steps.end(), [&](const DeductionStep& s) { return s.rule == c.rule; });
    ASSERT_NE(it, d.steps.end()) << c.level;
    EXPECT_EQ(stepText(b, *it), c.text);
  }
}

TEST(Deductions, ReadOnlyTheGivensNotHowTheTilesStandNow) {
  Board b = board("4,4,0,701,701,1000,1002,703,803,803,703,803,700,1002,1000,313,1003,0");
  const Deductions before = explainDeductions(b);
  // Turns each tile from its loaded direction; shapes and kinds stay, so the steps and their
  // sentences must come out the same.
  for (Cell& c : b.cells) c.dir = turnedDirection(c.shape, c.dir);
  const Deductions after = explainDeductions(b);
  ASSERT_EQ(before.steps.size(), after.steps.size());
  for (std::size_t k = 0; k < before.steps.size(); ++k) EXPECT_EQ(stepText(b, before.steps[k]), stepText(b, after.steps[k]));
}

// Every step keeps the one solution and narrows the tile it names; applied in order the
// steps leave every tile in its solved direction.
void expectStepsSolve(const Board& b, const std::string& what) {
  SCOPED_TRACE(what);
  const SolveResult s = solveLevel(b);
  // With exactly one solution, s.dirs is the only answer the steps may lead to. A failed ASSERT
  // leaves this helper only, so the caller goes on to the next board.
  ASSERT_EQ(s.count, 1);
  const Deductions d = explainDeductions(b);
  ASSERT_TRUE(d.solved);
  for (const DeductionStep& step : d.steps) {
    const Cell& cell = b.cells[static_cast<std::size_t>(step.cell)];
    ASSERT_NE(cell.kind, Kind::Blank);
    // A step's before and after are sets with one bit per opening mask: openings 0b0101 are mask
    // 5, so bit 5 is tested.
    const std::uint8_t solution = openingMask(cell.shape, s.dirs[static_cast<std::size_t>(step.cell)]);
    ASSERT_TRUE(step.after & (1u << solution)) << stepText(b, step);
    ASSERT_EQ(step.after & ~step.before, 0);
    ASSERT_NE(step.after, step.before);
  }
  for (int c = 0; c < b.size(); ++c) {
    if (b.cells[static_cast<std::size_t>(c)].kind == Kind::Blank) continue;
    // Directions are compared as numbers, so for a shape that looks the same after a turn both
    // sides must pick the same one of its equal directions.
    ASSERT_EQ(solvedDirection(b, d.domains, c), s.dirs[static_cast<std::size_t>(c)]) << tilePlace(b, c);
  }
}

TEST(Deductions, SolveEveryShippedLevelAndAMonthOfDailyBoards) {
  for (int pack = 5; pack <= 9; ++pack) {
    std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
    std::string line;
    // Drops the leading count, so the next line read is level 1.
    std::getline(in, line);
    for (int level = 1; std::getline(in, line); ++level) expectStepsSolve(board(line), std::to_string(pack) + "x" + std::to_string(pack) + " level " + std::to_string(level));
  }
  using namespace std::chrono;
  const sys_days first = sys_days{2027y / January / 1};
  for (int k = 0; k < 31; ++k) {
    const year_month_day date{first + days{k}};
    expectStepsSolve(board(dailyLevelString(date)), "daily of day " + std::to_string(k + 1));
  }
}

}  // namespace
}  // namespace bm::levelgen

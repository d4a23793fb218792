#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "levels/daily_board.h"
#include "levels/level_checker.h"

namespace bm::levelgen {
namespace {

using namespace std::chrono;

TEST(DailyBoard, SizeFollowsTheWeekday) {
  // 2026-12-21 is a Monday.
  const int sides[] = {5, 6, 7, 8, 8, 9, 9};
  // Two weeks show the cycle repeating and cross the new year: k = 11 is Friday, 1 January 2027,
  // so sides[4] = 8.
  for (int k = 0; k < 14; ++k) {
    const year_month_day date{sys_days{2026y / December / 21} + days(k)};
    EXPECT_EQ(dailyBoardSide(date), sides[k % 7]) << k;
  }
}

TEST(DailyBoard, EveryDayKeepsTheRulesOfTheShippedLevels) {
  std::set<std::string> seen;
  for (int k = 0; k < 35; ++k) {
    const year_month_day date{sys_days{2026y / December / 21} + days(k)};
    const std::string level = dailyLevelString(date);
    const int side = dailyBoardSide(date);
    SCOPED_TRACE(k);
    // One-level list: unique solution, confirmed by the game, not solved as loaded, a tree
    // without decoys, the right size.
    const PackReport r = checkLevelList("1\n" + level + "\n", side, 0, false);
    for (const LevelIssue& issue : r.issues) ADD_FAILURE() << issue.reason;
    // As hard as the middle of the packs' climb: two steps past edge matching.
    ASSERT_EQ(r.facts.size(), 1u);
    EXPECT_EQ(r.facts[0].deduction.difficulty(), 2);
    EXPECT_TRUE(seen.insert(level).second) << "the same board on two dates";
  }
}

TEST(DailyBoard, OneDateGivesOneBoard) {
  const year_month_day date = 2027y / March / 3;
  EXPECT_EQ(dailyLevelString(date), dailyLevelString(date));
  // A week later the weekday, and so the side, is the same; the strings must differ in their
  // tiles.
  EXPECT_NE(dailyLevelString(date), dailyLevelString(year_month_day{sys_days{date} + weeks(1)}));
}

}  // namespace
}  // namespace bm::levelgen

/*
 * Checks the daily puzzle's stored results, its streak count and its date texts. DailyPuzzle is
 * used through static calls, so its results sit in memory shared by the tests, and the fixture
 * clears them around each one. recordSolved updates that memory and the preference store, and
 * getFromCache fills the memory from the store, so a reset followed by a read shows what was
 * really saved.
 */
#include "state/daily_puzzle.h"

#include <algorithm>
#include <cstdio>

#include "state_fixture.h"

namespace bm {
namespace {

using namespace std::chrono;
using Date = DailyPuzzle::Date;

class DailyPuzzleTest : public StateTest {
 protected:
  // The base fixture is set up first and torn down last, so DailyPuzzle is reset while the base is
  // in place.
  void SetUp() override {
    StateTest::SetUp();
    DailyPuzzle::resetToDefaults();
  }
  void TearDown() override {
    DailyPuzzle::resetToDefaults();
    StateTest::TearDown();
  }
  // What a new process knows: nothing in memory until the store is read.
  static void restart() {
    DailyPuzzle::resetToDefaults();
    DailyPuzzle::getFromCache();
  }
  static Date dec(unsigned d) { return 2026y / December / day(d); }
};

TEST_F(DailyPuzzleTest, StreakRunsOverSolvedDaysAndBreaksOnAMissedOne) {
  DailyPuzzle::recordSolved(dec(21), 2);
  DailyPuzzle::recordSolved(dec(22), 1);
  struct Case { Date today; int streak; };
  // Days after today do not count: seen from the 21st the run is 1 although the 22nd is solved,
  // and from the 20th it is 0.
  const Case before[] = {
      {dec(21), 1}, {dec(22), 2},
      {dec(23), 2},  // today still open: yesterday's run still counts
      {dec(24), 0},  // yesterday missed
      {dec(20), 0},
  };
  for (const Case& c : before) EXPECT_EQ(DailyPuzzle::streak(c.today), c.streak) << DailyPuzzle::isoText(c.today);
  DailyPuzzle::recordSolved(dec(23), 3);
  EXPECT_EQ(DailyPuzzle::streak(dec(23)), 3);
  DailyPuzzle::recordSolved(dec(25), 3);  // after a missed 24th: a new run
  EXPECT_EQ(DailyPuzzle::streak(dec(25)), 1);
  EXPECT_EQ(DailyPuzzle::streak(dec(26)), 1);
  // Across a month and a year end.
  DailyPuzzle::recordSolved(2026y / November / 30, 1);
  // Recorded after later days, yet joined to 30 November: a run follows the calendar, not the
  // order of recording.
  DailyPuzzle::recordSolved(dec(1), 1);
  EXPECT_EQ(DailyPuzzle::streak(dec(1)), 2);
  DailyPuzzle::recordSolved(2026y / December / 31, 1);
  DailyPuzzle::recordSolved(2027y / January / 1, 1);
  EXPECT_EQ(DailyPuzzle::streak(2027y / January / 2), 2);
}

TEST_F(DailyPuzzleTest, ResultsSurviveARestartAndAClockSetBackOrForward) {
  DailyPuzzle::recordSolved(dec(23), 2);
  // Compared before anything else touches the store, so the journal holds just this one result: a
  // write, then a flush.
  EXPECT_EQ(prefs_.journal(), (std::vector<std::string>{"set " + DailyPuzzle::RESULTS_KEY, "flush"}));
  restart();
  EXPECT_EQ(DailyPuzzle::bestStars(dec(23)), 2);

  // The clock jumps back, then far ahead: each day's result is kept beside the others.
  DailyPuzzle::recordSolved(dec(20), 1);
  DailyPuzzle::recordSolved(2027y / June / 1, 3);
  DailyPuzzle::recordSolved(dec(23), 1);  // worse than the stored best: nothing changes
  restart();
  EXPECT_EQ(DailyPuzzle::bestStars(dec(20)), 1);
  EXPECT_EQ(DailyPuzzle::bestStars(dec(23)), 2);
  EXPECT_EQ(DailyPuzzle::bestStars(2027y / June / 1), 3);
  EXPECT_EQ(DailyPuzzle::bestStars(dec(21)), 0);
  DailyPuzzle::recordSolved(dec(23), 3);
  restart();
  EXPECT_EQ(DailyPuzzle::bestStars(dec(23)), 3);
}

TEST_F(DailyPuzzleTest, DamagedEntriesAreSkippedAndTheRestKept) {
  // Refused here are a text without a date, month 13, 9 stars, an empty date and a trailing
  // letter. Only the 23rd and the 26th are readable.
  prefs_.setString(DailyPuzzle::RESULTS_KEY, "junk;20261223:2;20261301:3;20261224:9;:1;20261225:1x;20261226:3");
  restart();
  EXPECT_EQ(DailyPuzzle::bestStars(dec(23)), 2);
  EXPECT_EQ(DailyPuzzle::bestStars(dec(24)), 0);
  EXPECT_EQ(DailyPuzzle::bestStars(dec(25)), 0);
  EXPECT_EQ(DailyPuzzle::bestStars(dec(26)), 3);
  // A new result writes the readable entries back with it.
  DailyPuzzle::recordSolved(dec(27), 1);
  EXPECT_EQ(prefs_.getString(DailyPuzzle::RESULTS_KEY), "20261223:2;20261226:3;20261227:1");
}

// Ten thousand stored days (110 KB) are read only for their newest 400, and a new result
// stores no more than those.
TEST_F(DailyPuzzleTest, OnlyTheNewestResultsAreKept) {
  const sys_days last{dec(31)};
  std::string stored;
  // Counts down so that the oldest day comes first and the newest stands at the end of the text.
  // An entry takes 10 characters, which with the closing null fits the 16-byte buffer.
  for (int k = 9999; k >= 0; --k) {
    const year_month_day d{last - days(k)};
    char entry[16];
    std::snprintf(entry, sizeof entry, "%04d%02u%02u:2", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    stored += (stored.empty() ? "" : ";") + std::string(entry);
  }
  prefs_.setString(DailyPuzzle::RESULTS_KEY, stored);
  restart();
  EXPECT_EQ(DailyPuzzle::bestStars(dec(31)), 2);
  // Offsets 0 to 399 are the 400 kept days, so 399 is the oldest still known and 400 the first one
  // dropped. The streak stops at 400 for the same reason.
  EXPECT_EQ(DailyPuzzle::bestStars(Date{last - days(399)}), 2);
  EXPECT_EQ(DailyPuzzle::bestStars(Date{last - days(400)}), 0);
  EXPECT_EQ(DailyPuzzle::streak(dec(31)), 400);
  DailyPuzzle::recordSolved(2027y / January / 1, 3);
  const std::string written = prefs_.getString(DailyPuzzle::RESULTS_KEY);
  // 399 separators mean 400 entries: the new day has pushed out the oldest one.
  EXPECT_EQ(std::count(written.begin(), written.end(), ';'), 399);
  EXPECT_EQ(written.substr(written.size() - 10), "20270101:3");
}

TEST_F(DailyPuzzleTest, DatesReadAsYearMonthDay) {
  struct Case { const char* text; bool ok; };
  const Case cases[] = {{"2026-12-23", true}, {"2028-02-29", true}, {"2027-02-29", false}, {"2026-13-01", false},
                        {"2026-1-01", false}, {"20261223", false},  {"2026-12-23x", false}, {"", false}};
  for (const Case& c : cases) {
    // Left without a value, so it may be read only after parseIso has succeeded.
    Date d;
    EXPECT_EQ(DailyPuzzle::parseIso(c.text, d), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(DailyPuzzle::isoText(d), c.text);
    }
  }
}

TEST_F(DailyPuzzleTest, DatesShownAsWeekdayDayAndMonth) {
  struct Case { Date date; const char* text; };
  // The day of the month has no leading zero, and the weekday is worked out from the date, also
  // for a leap day.
  const Case cases[] = {{2027y / January / 1, "Fri 1 Jan"}, {dec(27), "Sun 27 Dec"},
                        {2028y / February / 29, "Tue 29 Feb"}, {2026y / June / 15, "Mon 15 Jun"}};
  for (const Case& c : cases) EXPECT_EQ(DailyPuzzle::shortText(c.date), c.text) << DailyPuzzle::isoText(c.date);
}

}  // namespace
}  // namespace bm

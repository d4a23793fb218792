#pragma once
// The daily puzzle's bookkeeping: the local date (a clock that tests and the command line
// can replace) and the stored results.
// Every solved date is kept with its best stars; the streak is worked out from them, so a
// clock set back or forward loses nothing and only changes which day counts as today.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bm {

class DailyPuzzle {
 public:
  using Date = std::chrono::year_month_day;
  static inline const std::string RESULTS_KEY = "com.ottervane.brindlemoor.daily";

  // The device's local date.
  static Date localToday();
  // Today's local date: the device's clock unless replaced (tests, the command line).
  static inline std::function<Date()> today = [] { return localToday(); };

  static void getFromCache();
  // Best stars of that date's board, 0 when it was not solved.
  static std::int32_t bestStars(Date date);
  // Days in a row solved, up to today; today still open does not break it.
  static std::int32_t streak(Date today);
  // Days with a solved board, of those kept (the newest 400).
  static std::int32_t daysSolved();
  // The longest run of days in a row solved, of those kept.
  static std::int32_t longestStreak();
  // Stores the date's result (its best stars) and flushes.
  static void recordSolved(Date date, std::int32_t stars);

  // A solve told without its board, kept for sharing it later (the daily card once solved).
  struct Result {
    Date date{};
    std::int32_t moves = 0, par = 0, stars = 0;
    bool hintUsed = false;
  };
  static inline const std::string RESULT_KEY = "com.ottervane.brindlemoor.daily_result";
  // The kept result: the newest date's best solve (most stars, then fewest moves). None when
  // nothing is kept or what is stored does not read.
  static std::optional<Result> keptResult();
  // Keeps the solve unless the date's kept one is as good; flushes.
  static void keepResult(const Result& result);

  // "2026-12-23"
  static std::string isoText(Date date);
  // "Wed 23 Dec": the date as a player reads it.
  static std::string shortText(Date date);
  // Parses "YYYY-MM-DD"; false unless it is a real date.
  static bool parseIso(const std::string& text, Date& out);

  static void resetToDefaults();

 private:
  static inline std::map<std::int32_t, std::int32_t> results_;  // YYYYMMDD -> best stars
};

}  // namespace bm

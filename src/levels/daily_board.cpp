#include "levels/daily_board.h"

#include "levels/level_board.h"
#include "levels/level_profile.h"
#include "levels/prng.h"

namespace bm::levelgen {

namespace {
// A board from two thirds into a pack: full, branched, with reasoning to do, and made
// well inside the time a screen start can spare.
constexpr int kDailyLevelOfPack = 200;
constexpr std::uint64_t kDailySeed = 0xDA1'1E5EEDull;
// Boards made at most looking for that difficulty (on 5x5, the rarest, about 1 in 400 has it).
constexpr int kDailySearchLimit = 4000;

std::uint64_t dayNumber(std::chrono::year_month_day date) {
  return static_cast<std::uint64_t>(static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                                    static_cast<int>(static_cast<unsigned>(date.day())));
}
}  // namespace

int dailyBoardSide(std::chrono::year_month_day date) {
  // iso_encoding: Monday 1 ... Sunday 7.
  static constexpr int kSides[8] = {0, 5, 6, 7, 8, 8, 9, 9};
  return kSides[std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding()];
}

GeneratedLevel dailyLevel(std::chrono::year_month_day date) {
  const int side = dailyBoardSide(date);
  // Level 200's board with the difficulty of the middle of the climb, on its straight line
  // (the runs of ten would make one day's board much harder than the next).
  LevelProfile profile = profileFor(side, kDailyLevelOfPack);
  profile.difficulty = static_cast<int>(climbFor(side, kDailyLevelOfPack) + 0.5);
  profile.candidates = 1;
  profile.searchLimit = kDailySearchLimit;
  return generateLevel(side, profile, mixSeed(kDailySeed, dayNumber(date)));
}

std::string dailyLevelString(std::chrono::year_month_day date) { return toLevelString(dailyLevel(date).loaded); }

}  // namespace bm::levelgen

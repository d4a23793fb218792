#pragma once
// What the statistics screen counts beyond the stars and the daily results: per pack the
// solves scored against par with their moves over it, and the times of solves played with
// the timer shown; the hints shown. Read from the preference store each time (the screen
// reads them once as it starts) and written, flushed, as a level is solved. A fresh install
// has none of the keys and reads as zeros; a damaged value reads as none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class PlayStats {
 public:
  static inline const std::string KEY_PREFIX = "com.ottervane.brindlemoor.stats_";
  // The newest solve times kept per pack: enough for a median, small to store.
  static constexpr std::size_t kMaxTimes = 300;
  // A count or sum beyond this (far past any player) is held there: added to, never overflowing.
  static constexpr std::int32_t kMaxCount = 1'000'000'000;
  // A solve time beyond a day is kept as a day.
  static constexpr std::int32_t kMaxSeconds = 86'400;

  struct Pack {
    std::int32_t parSolves = 0;  // solves of boards with a par
    std::int32_t overPar = 0;    // their moves beyond par, summed
    std::vector<std::int32_t> seconds;  // solve times with the timer on, oldest first
  };

  static Pack pack(std::int32_t pack);  // packs 5 ... 9; any other reads as none
  static std::int32_t hintsShown();

  // A solved level of a pack: its moves against par (when it has one) and its time (when
  // the timer was on). Written and flushed.
  static void recordSolve(std::int32_t pack, std::int32_t moves, std::optional<std::int32_t> par,
                          std::optional<std::int32_t> seconds);
  static void recordHint();

  // "12,40,7": the stored form of a pack's times; entries that do not read are dropped.
  static std::vector<std::int32_t> parseSeconds(const std::string& text);
  static std::string formatSeconds(const std::vector<std::int32_t>& seconds);
};

}  // namespace bm

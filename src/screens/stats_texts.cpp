/*
 * Turns plain counts and lists of seconds into finished lines of text, keeping no state between
 * calls. The line of times takes the shortest entry and the median, and passes both through the
 * same duration format.
 */
#include "screens/stats_texts.h"

#include <algorithm>
#include <cstdio>

namespace bm::stats {

std::string durationText(std::int32_t seconds) {
  seconds = std::max(seconds, 0);
  char buf[32];
  // 3725 seconds give 1, 2 and 5, shown as "1:02:05".
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0)
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", h, m, s);
  else
    std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
  return buf;
}

std::int32_t medianOf(std::vector<std::int32_t> seconds) {
  if (seconds.empty()) return 0;
  // Four times give index (4 - 1) / 2 = 1, the second smallest. nth_element reorders the list,
  // which is why the vector is taken by value.
  const auto mid = seconds.begin() + static_cast<std::ptrdiff_t>((seconds.size() - 1) / 2);
  std::nth_element(seconds.begin(), mid, seconds.end());
  return *mid;
}

std::string levelsText(std::int32_t solved, std::int32_t of) {
  return std::to_string(solved) + " / " + std::to_string(of) + " solved";
}

// 3 solves and 4 over par give (40 + 1) / 3 = 13 tenths, so "+1.3 over par".
std::string overParText(std::int32_t solves, std::int32_t overPar) {
  // Tenths, rounded to the nearest, in whole numbers: no float formatting to vary.
  const long long tenths = solves > 0 ? (10LL * overPar + solves / 2) / solves : 0;
  return "+" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " over par";
}

std::string timesText(const std::vector<std::int32_t>& seconds) {
  // Must come first: min_element of an empty list gives nothing to dereference.
  if (seconds.empty()) return "best \u2013  \u00b7  median \u2013";
  return "best " + durationText(*std::min_element(seconds.begin(), seconds.end())) + "  \u00b7  median " +
         durationText(medianOf(seconds));
}

std::string dailyText(std::int32_t days, std::int32_t streak, std::int32_t best) {
  return "Days played: " + std::to_string(days) + "  \u00b7  Streak: " + std::to_string(streak) +
         "  \u00b7  Best: " + std::to_string(best);
}

std::string totalsText(std::int32_t solved, std::int32_t hints) {
  return "Levels solved: " + std::to_string(solved) + "  \u00b7  Hints used: " + std::to_string(hints);
}

}  // namespace bm::stats

#include "state/date_time.h"

namespace bm {

namespace {
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksMask = kTicksCeiling - 1;
constexpr std::uint64_t kLocalMask = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
// 9999-12-31 23:59:59.9999999
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

std::int64_t ticksSinceYearOne(DateTime t) { return (t - MIN_DATE_TIME).count(); }
}  // namespace

std::int64_t toBinary(DateTime t) {
  std::int64_t ticks = ticksSinceYearOne(t);
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks & kTicksMask) | kLocalMask);
}

std::optional<DateTime> fromBinary(std::int64_t value) {
  std::int64_t ticks = value & kTicksMask;
  if (static_cast<std::uint64_t>(value) & kLocalMask) {
    // A count that was negative came back as a huge one: undo the 2^62 shift.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // The local form may sit up to a day either side of the calendar's ends.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
  } else if (ticks > kMaxTicks) {
    return std::nullopt;
  }
  return MIN_DATE_TIME + Ticks(ticks);
}

}  // namespace bm

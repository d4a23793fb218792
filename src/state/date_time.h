#pragma once
// An instant in 100-nanosecond ticks, and its stored 64-bit form: bit 63 set,
// bit 62 clear (a local time), bits 0-61 the UTC tick count since
// 0001-01-01 00:00:00 (2^62 added to a negative count).
#include <chrono>
#include <cstdint>
#include <optional>

namespace bm {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// 0001-01-01 00:00:00 UTC, the smallest date and time.
inline constexpr DateTime MIN_DATE_TIME{
    std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}.time_since_epoch()};

inline DateTime nowDateTime() { return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()); }

std::int64_t toBinary(DateTime t);
// None for a value that names no date between years 1 and 9999.
std::optional<DateTime> fromBinary(std::int64_t value);

}  // namespace bm

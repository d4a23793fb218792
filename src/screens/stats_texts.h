#pragma once
// The statistics screen's texts, worked out from the counts alone.
#include <cstdint>
#include <string>
#include <vector>

namespace bm::stats {

// "0:42", "12:05", "1:02:09"
std::string durationText(std::int32_t seconds);
// The middle time (the lower of the two middle ones for an even count); 0 for none.
std::int32_t medianOf(std::vector<std::int32_t> seconds);
// "12 / 300 solved"
std::string levelsText(std::int32_t solved, std::int32_t of);
// The moves over par on average: "+1.4 over par"; "+0.0 over par" before any solve.
std::string overParText(std::int32_t solves, std::int32_t overPar);
// "best 0:42 · median 1:15"; "best – · median –" before any timed solve.
std::string timesText(const std::vector<std::int32_t>& seconds);
// "Days played: 12  ·  Streak: 3  ·  Best: 5"
std::string dailyText(std::int32_t days, std::int32_t streak, std::int32_t best);
// "Levels solved: 40  ·  Hints used: 3"
std::string totalsText(std::int32_t solved, std::int32_t hints);

}  // namespace bm::stats

#pragma once
// The daily puzzle's board: made on the device from the date alone, so every player gets
// the same board on the same local date. Its size follows the weekday, growing through
// the week: Monday 5x5, Tuesday 6x6, Wednesday 7x7, Thursday and Friday 8x8, the weekend 9x9.
#include <chrono>
#include <string>

#include "levels/generator.h"

namespace bm::levelgen {

int dailyBoardSide(std::chrono::year_month_day date);

// The board of that date: unique, not solved as loaded, no decoys, like every shipped level.
GeneratedLevel dailyLevel(std::chrono::year_month_day date);

// The same board as a level string, as the game reads it.
std::string dailyLevelString(std::chrono::year_month_day date);

}  // namespace bm::levelgen

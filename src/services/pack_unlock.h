#pragma once
// Unlocking a large pack, whichever way the player earned it (five invited friends, a
// rewarded video watched to the end).
#include <string>

namespace bm {

// Sets and stores the unlock flag of pack 0 (8x8) or any other value (9x9), for good;
// returns the alert that tells the player ("Pack 8x8 unlocked!", "Pack 9x9 unlocked!").
std::string unlockPack(int pack);

}  // namespace bm

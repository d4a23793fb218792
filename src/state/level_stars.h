#pragma once
// The best stars (1 to 3) earned on each level of each pack. Each pack is one stored
// string, a digit per level ('0' for none yet). A new best is held until the progress
// write that follows the solve, which stores it beside the level keys and flushes.
#include <array>
#include <cstdint>
#include <string>

namespace bm {

class PreferenceStore;

class LevelStars {
 public:
  static inline const std::string KEY_PREFIX = "com.ottervane.brindlemoor.stars_";  // + "5" ... "9"

  // Loads the five packs; a missing key reads as no stars.
  static void getFromCache();
  // Best stars of a level, 0 when never solved (or outside packs 5 ... 9).
  static std::int32_t best(std::int32_t pack, std::int32_t level);
  // The pack's sum of best stars.
  static std::int32_t total(std::int32_t pack);
  // The pack's levels with any stars.
  static std::int32_t solvedCount(std::int32_t pack);
  // Keeps `stars` when it beats the level's best; stored by the next writePending.
  static void record(std::int32_t pack, std::int32_t level, std::int32_t stars);
  // Writes the packs changed since the last write (no flush: the caller flushes).
  static void writePending(PreferenceStore& prefs);
  // Writes what is pending and flushes: for a solve left without a progress write.
  static void save();

  static void resetToDefaults();

 private:
  static std::string* digitsOf(std::int32_t pack);
  static inline std::array<std::string, 5> digits_{};
  static inline std::array<bool, 5> pending_{};
};

}  // namespace bm

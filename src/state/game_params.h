#pragma once
// The player's progress: current and passed level of each pack and the pack
// being played. Static members only; every change is written key by key and
// the store flushed at once.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/game_model.h"

namespace bm {

class GameParams {
 public:
  static inline std::int32_t currentLevel5 = 1;
  static inline std::int32_t currentLevel6 = 1;
  static inline std::int32_t currentLevel7 = 1;
  static inline std::int32_t currentLevel8 = 1;
  static inline std::int32_t currentLevel9 = 1;
  static inline std::int32_t passedLevel5 = 1;
  static inline std::int32_t passedLevel6 = 1;
  static inline std::int32_t passedLevel7 = 1;
  static inline std::int32_t passedLevel8 = 1;
  static inline std::int32_t passedLevel9 = 1;
  static inline std::int32_t currentPack = 5;

  // Loads the eleven fields; a missing key leaves its field as it is.
  static void getParamFromCache();
  // [current level, passed level, level count]; packs outside 6 ... 9 read pack 5.
  static std::array<std::int32_t, 3> getPackInfo(std::int32_t pack);
  // The board of the current pack's current level, parsed afresh; none when
  // that level is not in the list or its string is malformed.
  static std::optional<GameModel> currentGameModel();
  // Moves the current pack on by one level, back to 1 past the last one.
  static void nextLevel();
  // Chooses a level of the current pack (1 past the last one).
  static void setCurrentLevel(std::int32_t level);
  static void setCurrentPack(std::int32_t pack);
  static std::int32_t TotalPassedLevel();

  // Per-pack reads for the screens; packs outside 6 ... 9 read pack 5.
  static std::int32_t currentLevelOf(std::int32_t pack);
  static std::int32_t passedLevelOf(std::int32_t pack);
  static std::int32_t levelCount(std::int32_t pack);

  // Every field back to its first value, the stars too (tests; a fresh process starts so).
  static void resetToDefaults();

 private:
  static inline const std::string CURR_5_STR = "com.vasterop.connect.curr_5_str";
  static inline const std::string CURR_6_STR = "com.vasterop.connect.curr_6_str";
  static inline const std::string CURR_7_STR = "com.vasterop.connect.curr_7_str";
  static inline const std::string CURR_8_STR = "com.vasterop.connect.curr_8_str";
  static inline const std::string CURR_9_STR = "com.vasterop.connect.curr_9_str";
  static inline const std::string PASSED_5_STR = "com.vasterop.connect.passed_5_str";
  static inline const std::string PASSED_6_STR = "com.vasterop.connect.passed_6_str";
  static inline const std::string PASSED_7_STR = "com.vasterop.connect.passed_7_str";
  static inline const std::string PASSED_8_STR = "com.vasterop.connect.passed_8_str";
  static inline const std::string PASSED_9_STR = "com.vasterop.connect.passed_9_str";
  static inline const std::string CURR_PACK = "com.vasterop.connect.curr_pack";

  struct PackFields {
    std::int32_t* current;
    std::int32_t* passed;
    const std::string* currentKey;
    const std::string* passedKey;
  };
  // The fields of packs 5 ... 9; none for any other number.
  static std::optional<PackFields> fieldsOf(std::int32_t pack);
  static PackFields fieldsOrPack5(std::int32_t pack);
  // Sets the current pack's level to `level` (1 when past the level count),
  // raises the passed level to it, writes both and flushes.
  static void moveCurrentPackTo(std::int64_t level);
};

}  // namespace bm

#include "state/game_params.h"

#include "platform/services.h"
#include "puzzle/game_factory.h"
#include "state/level_stars.h"

namespace bm {

// The pointers go to static members, so a returned PackFields stays valid for the whole run and
// writing through it changes the real progress.
std::optional<GameParams::PackFields> GameParams::fieldsOf(std::int32_t pack) {
  switch (pack) {
    case 5: return PackFields{&currentLevel5, &passedLevel5, &CURR_5_STR, &PASSED_5_STR};
    case 6: return PackFields{&currentLevel6, &passedLevel6, &CURR_6_STR, &PASSED_6_STR};
    case 7: return PackFields{&currentLevel7, &passedLevel7, &CURR_7_STR, &PASSED_7_STR};
    case 8: return PackFields{&currentLevel8, &passedLevel8, &CURR_8_STR, &PASSED_8_STR};
    case 9: return PackFields{&currentLevel9, &passedLevel9, &CURR_9_STR, &PASSED_9_STR};
    default: return std::nullopt;
  }
}

// For reads only: moveCurrentPackTo uses fieldsOf instead, so an unknown pack number never
// overwrites pack 5's progress.
GameParams::PackFields GameParams::fieldsOrPack5(std::int32_t pack) {
  if (auto f = fieldsOf(pack)) return *f;
  return *fieldsOf(5);
}

void GameParams::getParamFromCache() {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  auto load = [prefs](const std::string& key, std::int32_t& field) {
    if (prefs->hasKey(key)) field = prefs->getInt(key);
  };
  load(CURR_5_STR, currentLevel5);
  load(CURR_6_STR, currentLevel6);
  load(CURR_7_STR, currentLevel7);
  load(CURR_8_STR, currentLevel8);
  load(CURR_9_STR, currentLevel9);
  load(PASSED_5_STR, passedLevel5);
  load(PASSED_6_STR, passedLevel6);
  load(PASSED_7_STR, passedLevel7);
  load(PASSED_8_STR, passedLevel8);
  load(PASSED_9_STR, passedLevel9);
  load(CURR_PACK, currentPack);
  if (!fieldsOf(currentPack)) {
    // A pack the game has not got: every screen would show pack 5's levels under its size and
    // store nothing of them. It becomes pack 5, as a stored level outside its list becomes 1.
    if (Log* log = services().log)
      log->line("progress: stored pack " + std::to_string(currentPack) + " is not one of 5 ... 9; opening pack 5");
    currentPack = 5;
    prefs->setInt(CURR_PACK, currentPack);
  }
}

std::int32_t GameParams::currentLevelOf(std::int32_t pack) { return *fieldsOrPack5(pack).current; }
std::int32_t GameParams::passedLevelOf(std::int32_t pack) { return *fieldsOrPack5(pack).passed; }
std::int32_t GameParams::levelCount(std::int32_t pack) { return GameFactory::levelCount(pack); }

std::array<std::int32_t, 3> GameParams::getPackInfo(std::int32_t pack) {
  return {currentLevelOf(pack), passedLevelOf(pack), levelCount(pack)};
}

std::optional<GameModel> GameParams::currentGameModel() {
  return GameFactory::getGameModelByLevel(currentLevelOf(currentPack), currentPack);
}

void GameParams::moveCurrentPackTo(std::int64_t level) {
  PreferenceStore* prefs = services().prefs;
  if (auto f = fieldsOf(currentPack)) {
    // Past the last level of the pack, start over at 1; the last level itself is playable.
    const std::int32_t current = level > levelCount(currentPack) ? 1 : static_cast<std::int32_t>(level);
    *f->current = current;
    // The passed level only rises: with 12 passed, choosing level 4 sets current to 4 and leaves
    // passed at 12.
    if (*f->passed < current) *f->passed = current;
    if (prefs) {
      prefs->setInt(*f->currentKey, *f->current);
      prefs->setInt(*f->passedKey, *f->passed);
    }
  }
  if (prefs) {
    // A level's new best stars go with the progress they were earned in.
    LevelStars::writePending(*prefs);
    // One flush covers the level keys and the stars written just above.
    prefs->flush();
  }
}

void GameParams::nextLevel() {
  // Widened before adding, so a stored level of 2147483647 does not overflow; it becomes
  // 2147483648, which is past the level count and restarts at 1.
  moveCurrentPackTo(static_cast<std::int64_t>(currentLevelOf(currentPack)) + 1);
}

void GameParams::setCurrentLevel(std::int32_t level) { moveCurrentPackTo(level); }

void GameParams::setCurrentPack(std::int32_t pack) {
  currentPack = pack;
  if (PreferenceStore* prefs = services().prefs) {
    prefs->setInt(CURR_PACK, currentPack);
    prefs->flush();
  }
}

std::int32_t GameParams::TotalPassedLevel() {
  // Stored values are taken unchecked; wrap like 32-bit arithmetic instead of overflowing.
  std::uint32_t sum = 0;
  for (std::int32_t v : {passedLevel5, passedLevel6, passedLevel7, passedLevel8, passedLevel9})
    sum += static_cast<std::uint32_t>(v);
  // With every field at its first value of 1 the sum is 5.
  return static_cast<std::int32_t>(sum);
}

void GameParams::resetToDefaults() {
  currentLevel5 = currentLevel6 = currentLevel7 = currentLevel8 = currentLevel9 = 1;
  passedLevel5 = passedLevel6 = passedLevel7 = passedLevel8 = passedLevel9 = 1;
  currentPack = 5;
  LevelStars::resetToDefaults();
}

}  // namespace bm

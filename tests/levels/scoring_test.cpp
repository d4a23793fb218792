/*
 * Checks scoring in two steps: par, the fewest taps to a board's only solution, is computed from
 * small level strings, and stars are then awarded for a number of moves against a given par.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/game_bridge.h"
#include "levels/scoring.h"

namespace bm::levelgen {
namespace {

std::optional<int> parOfLevel(const std::string& level) {
  // An unreadable level fails the test here, so its empty result cannot pass as the expected "no
  // par".
  auto model = modelFromLevelString(level);
  EXPECT_TRUE(model) << level;
  return model ? parOf(*model) : std::nullopt;
}

TEST(Par, HandMadeBoardsWithKnownAnswers) {
  struct Case {
    const char* what;
    const char* level;
    std::optional<int> par;
  };
  // A tap adds one to the direction and 3 wraps to 0. The corner 703 must reach 2 to open left and
  // down: 3, 0, 1, 2, three taps.
  const Case cases[] = {
      {"a straight standing across the road: one tap", "1,3,110,601,1002", 1},
      {"a corner three taps short", "2,2,110,703,0,1001", 3},
      {"a cross needs none, the end two", "1,4,110,903,600,1000", 2},
      {"solved as loaded", "1,3,110,900,1002", 0},
      {"the house counts too", "1,3,112,600,1002", 2},
      {"two solutions: no par", "1,3,110,1002,600", std::nullopt},
      {"no solution: no par", "1,3,110,0,1000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parOfLevel(c.level), c.par);
  }
}

TEST(Stars, ThresholdsAroundPar) {
  struct Case {
    int moves, par, stars;
  };
  const Case cases[] = {
      {0, 0, 3},   {1, 0, 2},   {2, 0, 2},   {3, 0, 1},     // slack of at least two
      {9, 10, 3},  {10, 10, 3}, {11, 10, 2}, {15, 10, 2}, {16, 10, 1},  // par / 2 from par 4 on
      {7, 7, 3},   {10, 7, 2},  {11, 7, 1},                 // 7 / 2 rounds down
      {3, 3, 3},   {5, 3, 2},   {6, 3, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(starsFor(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

}  // namespace
}  // namespace bm::levelgen

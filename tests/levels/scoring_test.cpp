#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "levels/game_bridge.h"
#include "levels/scoring.h"
#include "levels/solver.h"

namespace bm::levelgen {
namespace {

std::optional<int> parOfLevel(const std::string& level) {
  // An unreadable level fails the test here, so its empty result cannot pass as the expected "no
  // par".
  auto model = modelFromLevelString(level);
  EXPECT_TRUE(model) << level;
  return model ? parOf(*model) : std::nullopt;
}

// A hand-made board of n x n pipes in random directions (a fixed seed), one in ten an end,
// a tee house in the corner and a second one beside it when asked: without the time limit the
// search spends its whole node budget on it (0.4 s for 9x9, 3.7 s for 32x32 here).
std::string tangledBoard(int n, bool twoHouses) {
  std::mt19937 rng(1);
  const char* kinds[] = {"6", "7", "8", "8", "9"};
  std::string s = std::to_string(n) + "," + std::to_string(n);
  for (int c = 0; c < n * n; ++c) {
    std::string code;
    if (c == 0 || (twoHouses && c == n + 1)) code = "410";
    else if (rng() % 10 == 0) code = "100" + std::to_string(rng() % 4);
    else code = std::string(kinds[rng() % 5]) + "0" + std::to_string(rng() % 4);
    s += "," + code;
  }
  return s;
}

// A board whose search would take far longer than a frame gives up by the clock, long before
// its node budget: a node of a big board costs microseconds.
TEST(Par, TheSearchStopsByTimeOnBoardsWhereNodesCostMuch) {
  struct Case {
    const char* what;
    std::string level;
  };
  const Case cases[] = {
      {"32x32", tangledBoard(32, false)},
      {"9x9 with two houses", tangledBoard(9, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = modelFromLevelString(c.level);
    ASSERT_TRUE(model);
    auto board = boardFromModel(*model);
    ASSERT_TRUE(board);
    const SolveResult bounded = solveLevel(*board, kParNodeBudget, kParTimeBudget);
    EXPECT_EQ(bounded.count, -1);
    EXPECT_LT(bounded.nodes, kParNodeBudget);
    EXPECT_FALSE(parOf(*model).has_value());
  }
}

TEST(Par, HandMadeBoardsWithKnownAnswers) {
  struct Case {
    const char* what;
    const char* level;
    std::optional<int> par;
  };
  const Case cases[] = {
      {"a straight standing across the road: one tap", "1,3,110,601,1002", 1},
      {"a corner three taps short: one turn back", "2,2,110,703,0,1001", 1},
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

// The fewest single quarter turns, either way, from the board as loaded to one the game
// sees solved: a breadth-first search over every tile's direction.
std::optional<int> fewestTurnsBySearch(const GameModel& loaded) {
  auto dirsOf = [](const GameModel& m) {
    std::vector<int> d;
    for (const auto& t : m.tileModels()) d.push_back(t ? t->direction() : -1);
    return d;
  };
  std::map<std::vector<int>, int> seen{{dirsOf(loaded), 0}};
  std::deque<GameModel> queue{loaded};
  while (!queue.empty()) {
    GameModel m = queue.front();
    queue.pop_front();
    const int depth = seen[dirsOf(m)];
    if (gameSeesSolved(m)) return depth;
    for (int c = 0; c < m.cellCount(); ++c)
      for (bool back : {false, true}) {
        GameModel next = m;
        auto& tile = next.tileModels()[static_cast<std::size_t>(c)];
        if (!tile) continue;
        back ? tile->rotateBack() : tile->rotate();
        if (seen.emplace(dirsOf(next), depth + 1).second) queue.push_back(next);
      }
  }
  return std::nullopt;
}

TEST(Par, IsTheFewestTurnsEitherWayFoundBySearch) {
  std::vector<std::string> levels = {
      "1,3,110,601,1002",          // a straight: either way is one turn
      "2,2,110,703,0,1001",        // a corner one turn back
      "2,2,110,701,0,1001",        // a corner two turns away: two either way
      "1,3,110,603,1002",          // a straight written outside its two directions
      "1,4,110,903,600,1000",      // a cross never turns
      "3,3,0,0,0,1003,410,1003,0,1003,0",  // a tee house feeding three ends
  };
  // The first levels of the smallest pack, as shipped.
  std::ifstream list(std::string(BM_SOURCE_DIR) + "/assets/levels/5x5.txt");
  std::string line;
  std::getline(list, line);
  for (int k = 0; k < 25 && std::getline(list, line); ++k) levels.push_back(line);
  for (const std::string& level : levels) {
    SCOPED_TRACE(level);
    auto model = modelFromLevelString(level);
    ASSERT_TRUE(model);
    EXPECT_EQ(parOf(*model), fewestTurnsBySearch(*model));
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

#include <gtest/gtest.h>

#include <string>

#include "levels/game_bridge.h"
#include "levels/generator.h"
#include "levels/brute_force.h"
#include "levels/prng.h"
#include "levels/solver.h"

namespace bm::levelgen {
namespace {

using testing::bruteForceCount;

Board parsed(const std::string& level) {
  auto b = parseLevel(level);
  EXPECT_TRUE(b) << level;
  return b ? *b : Board{};
}

// Solver and brute force must agree on the count (capped at two) and on the solution.
void expectAgreement(const std::string& level) {
  auto model = modelFromLevelString(level);
  ASSERT_TRUE(model) << level;
  // The solver reports 2 for "two or more", so the counter stops there as well; a full count would
  // not match.
  auto brute = bruteForceCount(*model, 2);
  auto solved = solveLevelString(level);
  ASSERT_TRUE(solved) << level;
  const SolveResult& s = *solved;
  ASSERT_EQ(s.count, brute.solutions) << level;
  // With several solutions each side may find a different one first, so directions are compared
  // only when the answer is unique.
  if (s.count == 1) {
    EXPECT_EQ(s.dirs, brute.dirs) << level;
    EXPECT_TRUE(s.confirmed) << level;
  }
}

TEST(Solver, HandMadeBoards) {
  struct Case {
    const char* what;
    const char* level;
    int count;
    int par;  // when unique
  };
  const Case cases[] = {
      {"one straight road", "1,3,110,600,1000", 1, 2},
      {"tee house feeding three ends", "3,3,0,0,0,1003,410,1003,0,1003,0", 1, 5},
      {"cross pipe: traced, not a tree", "1,3,110,900,1000", 1, 2},
      {"house beside its end: the detour may stay dark", "2,3,700,700,0,111,1001,0", 2, 0},
      {"a straight off the road may face either way", "1,3,110,1002,600", 2, 0},
      {"no end: every turn solves", "1,2,110,600", 2, 0},
      {"end cut off by a blank", "1,3,110,0,1000", 0, 0},
      {"two ends behind one opening", "1,3,110,1000,1000", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SolveResult s = solveLevel(parsed(c.level));
    EXPECT_EQ(s.count, c.count);
    if (c.count == 1) {
      EXPECT_EQ(s.par, c.par);
    }
    expectAgreement(c.level);
  }
}

// A random tree of `tiles` cells on a rows x cols board, every tile turned at random: most
// such boards have several solutions, some one.
std::string randomTreeLevel(Prng& rng, int rows, int cols, int tiles) {
  const int n = rows * cols;
  std::vector<std::uint8_t> adj(static_cast<std::size_t>(n), 0);
  std::vector<int> in{static_cast<int>(rng.below(static_cast<std::uint32_t>(n)))};
  std::vector<char> used(static_cast<std::size_t>(n), 0);
  used[static_cast<std::size_t>(in[0])] = 1;
  for (int guard = 0; static_cast<int>(in.size()) < tiles && guard < 1000; ++guard) {
    int c = in[rng.below(static_cast<std::uint32_t>(in.size()))];
    int d = static_cast<int>(rng.below(4));
    int i = c / cols + DIRECTION_DI[d], j = c % cols + DIRECTION_DJ[d];
    if (i < 0 || j < 0 || i >= rows || j >= cols || used[static_cast<std::size_t>(i * cols + j)]) continue;
    int q = i * cols + j;
    adj[static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1 << d);
    adj[static_cast<std::size_t>(q)] |= static_cast<std::uint8_t>(1 << oppositeDirection(d));
    used[static_cast<std::size_t>(q)] = 1;
    in.push_back(q);
  }
  Board b;
  b.rows = rows;
  b.cols = cols;
  b.cells.resize(static_cast<std::size_t>(n));
  for (int c : in) {
    Shape s = shapeForMask(adj[static_cast<std::size_t>(c)]);
    Kind k = c == in[0] ? Kind::House : (s == Shape::Single ? Kind::End : Kind::Pipe);
    b.cells[static_cast<std::size_t>(c)] = makeCell(k, s, static_cast<int>(rng.below(static_cast<std::uint32_t>(turnCycle(s)))));
  }
  return toLevelString(b);
}

// Any tiles at all, also extra houses and pipes that fit no tree: the traced search.
std::string randomTileLevel(Prng& rng, int rows, int cols) {
  std::string s = std::to_string(rows) + "," + std::to_string(cols);
  // Blank and end appear twice to make them twice as likely as each other type.
  const int types[] = {0, 0, 1, 3, 6, 7, 8, 9, 10, 10};
  for (int c = 0; c < rows * cols; ++c) {
    int type = types[rng.below(10)];
    s += ',';
    // Houses get status 1 in the tens digit: type 3 with direction 2 becomes 312. Straights may
    // draw 2 or 3, directions in which they open nowhere.
    s += std::to_string(type * 100 + (type >= 1 && type <= 5 ? 10 : 0) + static_cast<int>(rng.below(4)));
  }
  return s;
}

TEST(Solver, AgreesWithBruteForceOnRandomBoards) {
  // The fixed seed makes every run test the same boards.
  Prng rng(42);
  int unique = 0, several = 0, none = 0;
  for (int k = 0; k < 150; ++k) {
    const int rows = 2 + static_cast<int>(rng.below(2)), cols = 3;
    std::string level = k % 3 == 2 ? randomTileLevel(rng, rows, cols)
                                   : randomTreeLevel(rng, rows, cols, 3 + static_cast<int>(rng.below(static_cast<std::uint32_t>(rows * cols - 2))));
    expectAgreement(level);
    int count = solveLevel(parsed(level)).count;
    unique += count == 1;
    several += count == 2;
    none += count == 0;
  }
  // The sample must reach every outcome, or it proves little.
  EXPECT_GT(unique, 5);
  EXPECT_GT(several, 5);
  EXPECT_GT(none, 5);
}

TEST(Solver, AgreesWithBruteForceOnGeneratedLevels) {
  for (int pack = 5; pack <= 9; ++pack) {
    for (int k = 0; k < 4; ++k) {
      LevelProfile p = profileFor(pack, 1);
      // Brute force can manage a 9x9 board only because few cells hold tiles: at most 8, so no
      // more than 4^8 = 65536 combinations, as blanks add none.
      p.tiles = 6 + k % 3;
      p.maxBranches = k;
      GeneratedLevel level = generateLevel(pack, p, mixSeed(99, static_cast<std::uint64_t>(pack), static_cast<std::uint64_t>(k)));
      SCOPED_TRACE(toLevelString(level.loaded));
      expectAgreement(toLevelString(level.loaded));
    }
  }
}

TEST(Solver, ParCountsTheGameQuarterTurnsEitherWay) {
  // A straight written with direction 3 opens nowhere; one turn brings it to 0, one turn
  // back to 1. The end, at 0, is two turns from 2 either way.
  Board b = parsed("1,3,110,603,1000");
  EXPECT_EQ(parFor(b, {0, 0, 2}), 1 + 2);
  EXPECT_EQ(parFor(b, {0, 1, 2}), 1 + 2);
  EXPECT_EQ(clockwiseTapsFor(b, {0, 1, 2}), 2 + 2);
  // An end at 0 is one turn back from 3, three taps ahead.
  EXPECT_EQ(parFor(b, {0, 0, 3}), 1 + 1);
  EXPECT_EQ(clockwiseTapsFor(b, {0, 0, 3}), 1 + 3);
}

}  // namespace
}  // namespace bm::levelgen

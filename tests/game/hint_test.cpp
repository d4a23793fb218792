// The hint on the game screen: it marks one tile and says why, costs no move, hides on the
// next tap or turn, and following it again and again solves a board from its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "levels/daily_board.h"
#include "levels/game_bridge.h"
#include "levels/mask_propagation.h"

namespace bm {
namespace {

using namespace bm::testing;

std::string shippedLevel(int pack, int level) {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
  std::string line;
  for (int k = 0; k <= level && std::getline(in, line);) ++k;
  return line;
}

// The hint's text as one line (the panel breaks it where it fits).
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The tile the hint's ring sits on, by name; empty when no ring shows.
std::string markedTile(GameScreen& s) {
  SceneObject& mark = s.obj("hint");
  if (!mark.activeSelf() || !mark.transform().parent()) return "";
  return mark.transform().parent()->object().name();
}

// Presses the hint and turns the tile it marks the way the board's one solution wants it,
// until the level is solved; false when a hint marks nothing before then.
bool solveByHints(GameScreen& s) {
  const auto board = levelgen::boardFromModel(*s.c().gameModel);
  const levelgen::Deductions d = levelgen::explainDeductions(*board);
  for (int presses = 0; presses < 400 && !s.c().isPassed; ++presses) {
    const int moves = s.c().moveCount;
    s.g().tap("hintBt");
    s.g().runFrames(1);
    EXPECT_EQ(s.c().moveCount, moves) << "a hint costs no move";
    const std::string tile = markedTile(s);
    if (tile.empty()) return false;
    EXPECT_TRUE(s.obj("hintPanel").activeSelf());
    const int i = std::stoi(tile.substr(6)), j = std::stoi(tile.substr(tile.find(',') + 1));
    const int cell = i * s.c().gameModel->col() + j;
    const int goal = levelgen::solvedDirection(*board, d.domains, cell);
    for (int k = 0; k < 4 && s.model(i, j).direction() != goal; ++k) s.turn(tile);
    EXPECT_FALSE(s.obj("hint").activeSelf()) << "the turn hides the hint";
  }
  s.g().wait(0.3);
  return s.c().isPassed;
}

TEST(Hint, FollowingItSolvesShippedLevelsAndDailyBoards) {
  std::vector<std::string> levels;
  for (int pack = 5; pack <= 9; pack += 2)
    for (int level : {1, 150, 300}) levels.push_back(shippedLevel(pack, level));
  using namespace std::chrono;
  for (int k = 0; k < 3; ++k)
    levels.push_back(levelgen::dailyLevelString(year_month_day{sys_days{2027y / January / 4} + days{k * 2}}));
  for (const std::string& level : levels) {
    SCOPED_TRACE(level.substr(0, 40));
    GameScreen s(level);
    EXPECT_TRUE(solveByHints(s));
    EXPECT_LE(s.c().earnedStars, 2) << "a level solved after a hint keeps at most two stars";
  }
}

TEST(Hint, SaysWhyHidesOnATapAndPutsALockedWrongTileFirst) {
  GameScreen s(kOneRow);  // house -> straight -> end facing away
  s.g().key("H");
  s.g().runFrames(1);
  EXPECT_EQ(markedTile(s), "tiles[0,2]");
  EXPECT_EQ(oneLine(s.obj("hintText").text()->text),
            "The end in row 1, column 3: its right side and bottom face the edge and the straight to its left opens "
            "toward it, so it must open left.");
  s.tapEmpty();
  EXPECT_FALSE(s.obj("hintPanel").activeSelf());
  EXPECT_FALSE(s.obj("hint").activeSelf());
  EXPECT_EQ(s.c().moveCount, 0);

  s.g().tap("tiles[0,2]", PointerButton::Middle);  // lock the end while it faces away
  ASSERT_TRUE(s.c().session->locked(2));
  s.g().tap("hintBt");
  s.g().runFrames(1);
  EXPECT_EQ(markedTile(s), "tiles[0,2]");
  EXPECT_EQ(oneLine(s.obj("hintText").text()->text), "The end in row 1, column 3: this locked tile is turned wrong. Unlock it and turn it.");
}

}  // namespace
}  // namespace bm

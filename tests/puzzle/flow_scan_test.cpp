#include "puzzle/flow_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "puzzle/game_factory.h"

namespace bm {
namespace {

struct Recorder : FlowListener {
  std::vector<std::pair<int, int>> redrawn;
  int solvedCount = 0;
  void tileStatusChanged(int i, int j) override { redrawn.emplace_back(i, j); }
  void levelSolved() override { ++solvedCount; }
};

GameModel board(const std::string& text) {
  auto m = GameFactory::initGameModelFromString(text);
  EXPECT_TRUE(m) << text;
  return m ? std::move(*m) : GameModel();
}

// Statuses row by row, '.' for an empty cell.
std::string statuses(const GameModel& m) {
  std::string out;
  for (int i = 0; i < m.row(); ++i) {
    if (i) out += '/';
    for (int j = 0; j < m.col(); ++j) {
      const TileModel* t = m.tile(i, j);
      out += t ? static_cast<char>('0' + t->status()) : '.';
    }
  }
  return out;
}

bool scan(FlowScan& f, GameModel& m) {
  f.initGraphs(m);
  f.scanGraph(m);
  return f.solved();
}

TEST(FlowScan, OneRowExampleSolvedAfterTwoTurnsOfTheEndTile) {
  GameModel m = board("1,3,110,600,1000");
  FlowScan f;
  Recorder r;
  f.setListener(&r);

  EXPECT_FALSE(scan(f, m));
  EXPECT_EQ(statuses(m), "110");
  m.tile(0, 2)->rotate();
  EXPECT_FALSE(scan(f, m));
  EXPECT_EQ(r.solvedCount, 0);
  m.tile(0, 2)->rotate();
  r.redrawn.clear();
  EXPECT_TRUE(scan(f, m));
  EXPECT_EQ(statuses(m), "111");
  EXPECT_EQ(r.solvedCount, 1);
  // initGraphs redraws the two non-house tiles; the scan redraws the two it reached.
  EXPECT_EQ(r.redrawn, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 1}, {0, 2}}));
  EXPECT_TRUE(f.trace().reached(0, 0));
  EXPECT_TRUE(f.trace().reached(0, 2));
}

TEST(FlowScan, ReachAndCompletionCases) {
  struct Case { const char* name; const char* level; const char* statuses; bool solved; };
  const Case cases[] = {
      {"solved as loaded", "1,3,100,600,1002", "011", true},
      {"no end tile", "1,2,100,610", "01", true},
      {"pipe opening toward a house that does not open back", "1,3,103,602,1002", "000", false},
      {"two pipes facing each other, not linked", "1,4,101,600,600,1000", "0000", false},
      {"corner on the edge passes flow through its on-board opening",
       // row 1: house opening right, then a corner opening left and up, off the board.
       "2,2,0,0,100,702", "00/01", true},
      {"house status stays as written", "1,2,100,1002", "01", true},
      {"house with status 1 and nothing joined", "1,2,110,1000", "10", false},
      {"blank tiles never join", "1,3,100,0,1002", "000", false},
      {"empty cells open nowhere", "2,2,100,1002", "01/..", true},
      {"no house: nothing reached, end tile unreached", "1,2,610,1012", "00", false},
      {"no house and no end tile counts as solved", "1,2,610,0", "00", true},
      {"off-board openings are ignored", "1,1,100", "0", true},
      // The end tile on the left faces the house, but the house opens only to the right.
      {"two end tiles, only one reached", "1,4,1000,100,600,1002", "0011", false},
  };
  for (const Case& c : cases) {
    GameModel m = board(c.level);
    FlowScan f;
    EXPECT_EQ(scan(f, m), c.solved) << c.name;
    EXPECT_EQ(statuses(m), c.statuses) << c.name;
  }
}

TEST(FlowScan, TurningAwayResetsEverythingBehind) {
  // house -> straight -> straight -> end, all in one row.
  GameModel m = board("1,4,100,600,600,1002");
  FlowScan f;
  ASSERT_TRUE(scan(f, m));
  EXPECT_EQ(statuses(m), "0111");
  m.tile(0, 1)->rotate();  // now vertical
  EXPECT_FALSE(scan(f, m));
  EXPECT_EQ(statuses(m), "0000");
}

TEST(FlowScan, LastHouseInRowMajorOrderFeedsTheFlow) {
  // Cross house, straight pipe, cross house, end opening left.
  GameModel m = board("1,4,500,600,500,1002");
  FlowScan f;
  ASSERT_TRUE(scan(f, m));
  EXPECT_EQ(f.houseNode, (Node{0, 2, 2}));
  // The first house is reached through the pipe and gets status 1 like a pipe.
  EXPECT_EQ(statuses(m), "1101");
  // Cut it off: the first house keeps status 1, only pipes and ends are reset.
  m.tile(0, 1)->rotate();
  EXPECT_TRUE(scan(f, m));
  EXPECT_EQ(statuses(m), "1001");
}

TEST(FlowScan, GraphHoldsDirectedOpeningsOnTheBoardOnly) {
  GameModel m = board("2,2,100,701,0,1003");
  FlowScan f;
  f.initGraphs(m);
  ASSERT_EQ(f.nodes.size(), 4u);
  EXPECT_EQ(f.nodes[3], (Node{1, 1, 3}));
  ASSERT_TRUE(f.houseNode);
  EXPECT_EQ(*f.houseNode, (Node{0, 0, 0}));
  std::vector<std::pair<int, int>> edges;
  for (int p = 0; p < 4; ++p)
    for (int q = 0; q < 4; ++q)
      if (f.opens(p, q)) edges.emplace_back(p, q);
  // house -> (0,1); corner dir 1 opens left and down (down is off the board);
  // end dir 3 opens up, off the board.
  EXPECT_EQ(edges, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
}

TEST(FlowScan, StaleGraphFromAnotherBoardReachesNothing) {
  GameModel small = board("1,2,100,1002");
  GameModel large = board("1,3,100,600,1002");
  FlowScan f;
  f.initGraphs(small);
  f.scanGraph(large);
  EXPECT_FALSE(f.solved());
  EXPECT_FALSE(f.trace().reached(0, 0));
  FlowScan fresh;  // scan without any initGraphs
  fresh.scanGraph(large);
  EXPECT_FALSE(fresh.solved());
}

TEST(FlowScan, IsPassLevelLooksOnlyAtEndTiles) {
  GameModel m = board("1,3,100,600,1000");
  Trace t(1, 3);
  EXPECT_FALSE(FlowScan::isPassLevel(t, m));
  t.mark(0, 2);
  EXPECT_TRUE(FlowScan::isPassLevel(t, m));
  EXPECT_FALSE(FlowScan::isPassLevel(Trace(), m));  // a trace too small reaches nothing
}

}  // namespace
}  // namespace bm

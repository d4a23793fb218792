/*
 * Pins down a single tile: decoding its code, the neighbour cells it opens toward, and turning it
 * either way. Type and direction together select the openings, and turning changes the direction
 * while status stays. The expected tables also cover types and directions outside the normal
 * range, which must give no openings or a defined result instead of an error.
 */
#include "puzzle/tile_model.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace bm {
namespace {

// Flattens connectTo into plain cell pairs in the order returned, so comparisons check order as
// well. The index of -1 shows that a tile knows its neighbours' cells but not their place in a
// graph.
std::vector<std::pair<int, int>> cellsOf(const TileModel& t) {
  std::vector<std::pair<int, int>> out;
  for (const Node& n : t.connectTo()) {
    EXPECT_EQ(n.graphIndex, -1);
    out.emplace_back(n.i, n.j);
  }
  return out;
}

// The hundreds hold the type, the tens the status and the last digit the direction. Division
// truncates toward zero, so each part of a negative code is negative too: -613 gives -613 / 100 =
// -6, then -13 / 10 = -1, and -3 is left.
TEST(TileModel, DecodesCodesWithTruncatingDivision) {
  struct Case { int code, type, status, direction; };
  const Case cases[] = {
      {613, 6, 1, 3}, {1002, 10, 0, 2}, {113, 1, 1, 3}, {0, 0, 0, 0},
      {-5, 0, 0, -5}, {-613, -6, -1, -3}, {99, 0, 9, 9},
  };
  for (const Case& c : cases) {
    const TileModel t = TileModel::fromCode(c.code);
    EXPECT_EQ(std::tuple(t.type(), t.status(), t.direction()), std::tuple(c.type, c.status, c.direction))
        << "code " << c.code;
  }
}

// Neighbours come in a fixed order: column + 1, column - 1, row + 1, row - 1, leaving out closed
// sides. Straight tiles (2 and 6) have openings just for directions 0 and 1, while cross tiles (5
// and 9) ignore the direction, as the case with direction 7 shows.
TEST(TileModel, OpensTowardTheTableNeighboursInOrder) {
  using Cells = std::vector<std::pair<int, int>>;
  struct Case { int type, direction; Cells cells; };
  // Tile at (4, 7).
  const Case cases[] = {
      {1, 0, {{4, 8}}}, {10, 1, {{3, 7}}}, {1, 2, {{4, 6}}}, {10, 3, {{5, 7}}},
      {6, 0, {{4, 8}, {4, 6}}}, {2, 1, {{5, 7}, {3, 7}}}, {6, 2, {}}, {6, 3, {}},
      {7, 0, {{4, 8}, {3, 7}}}, {3, 1, {{4, 6}, {3, 7}}}, {7, 2, {{4, 6}, {5, 7}}}, {7, 3, {{4, 8}, {5, 7}}},
      {8, 0, {{4, 8}, {5, 7}, {3, 7}}}, {4, 1, {{4, 8}, {4, 6}, {3, 7}}},
      {8, 2, {{4, 6}, {5, 7}, {3, 7}}}, {8, 3, {{4, 8}, {4, 6}, {5, 7}}},
      {9, 0, {{4, 8}, {4, 6}, {5, 7}, {3, 7}}}, {5, 7, {{4, 8}, {4, 6}, {5, 7}, {3, 7}}},
      {7, 4, {}}, {8, -1, {}}, {1, 9, {}}, {0, 0, {}}, {11, 0, {}}, {-6, -3, {}},
  };
  for (const Case& c : cases) {
    TileModel t(c.type, c.direction, 0);
    t.setI(4);
    t.setJ(7);
    EXPECT_EQ(cellsOf(t), c.cells) << "type " << c.type << " direction " << c.direction;
  }
}

// A tile has no board size to clip against, so at its default place (0,0) it reports row -1 and
// column -1. Code that uses these cells has to check the bounds itself.
TEST(TileModel, EdgeTileReportsCellsOffTheBoard) {
  TileModel t = TileModel::fromCode(900);
  EXPECT_EQ(cellsOf(t), (std::vector<std::pair<int, int>>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
}

// Shapes with four directions cycle through 0 to 3, straight ones through 0 and 1, and the rest
// stay put. Going past the end resets to 0 and is not a modulo: a corner at 6 goes to 0, where (6
// + 1) % 4 would give 3.
TEST(TileModel, RotateCyclesByShapeAndKeepsStatus) {
  struct Case { int type, start; std::vector<int> after; };
  const Case cases[] = {
      {1, 0, {1, 2, 3, 0}}, {3, 2, {3, 0, 1, 2}}, {4, 3, {0, 1, 2, 3}}, {7, 1, {2, 3, 0, 1}},
      {8, 0, {1, 2, 3, 0}}, {10, 3, {0, 1, 2, 3}},
      {2, 0, {1, 0, 1, 0}}, {6, 1, {0, 1, 0, 1}},
      {6, 3, {0, 1, 0, 1}},   // a straight tile turned past its range comes back to 0
      {7, 6, {0, 1, 2, 3}},   // so does a corner
      {5, 2, {2, 2, 2, 2}}, {9, 0, {0, 0, 0, 0}}, {0, 1, {1, 1, 1, 1}}, {12, 1, {1, 1, 1, 1}},
      {-6, -3, {-3, -3, -3, -3}},
  };
  for (const Case& c : cases) {
    TileModel t(c.type, c.start, 1);
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
      t.rotate();
      seen.push_back(t.direction());
    }
    EXPECT_EQ(seen, c.after) << "type " << c.type << " from " << c.start;
    EXPECT_EQ(t.status(), 1);
  }
}

// Below 0 the cycle continues at its last direction, 3 for four-way shapes and 1 for straight
// ones.
TEST(TileModel, RotateBackStepsTheCycleBackward) {
  struct Case { int type, start; std::vector<int> after; };
  const Case cases[] = {
      {1, 0, {3, 2, 1, 0}}, {7, 2, {1, 0, 3, 2}}, {10, 1, {0, 3, 2, 1}},
      {2, 0, {1, 0, 1, 0}}, {6, 1, {0, 1, 0, 1}},
      {6, 3, {1, 0, 1, 0}},   // out of range: back to the last direction of the cycle
      {9, 0, {0, 0, 0, 0}}, {0, 2, {2, 2, 2, 2}}, {12, 1, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    TileModel t(c.type, c.start, 0);
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
      t.rotateBack();
      seen.push_back(t.direction());
    }
    EXPECT_EQ(seen, c.after) << "type " << c.type << " from " << c.start;
  }
  // Either way round undoes the other, for every direction a turn can reach.
  for (int type : {1, 2, 3, 4, 6, 7, 8, 10})
    for (int d = 0; d < (type == 2 || type == 6 ? 2 : 4); ++d) {
      // Starting at 0 makes this cross the wrap in both directions: 0 to 3 and back to 0, or 0 to
      // 1 and back for a straight tile.
      TileModel t(type, d, 0);
      t.rotateBack();
      t.rotate();
      EXPECT_EQ(t.direction(), d) << "type " << type;
    }
}

TEST(TileModel, QuarterTurnMovesEveryOpeningClockwise) {
  // After a turn each opening direction d becomes d + 1 (mod 4).
  for (int type : {1, 3, 4, 7, 8, 10}) {
    for (int d = 0; d < 4; ++d) {
      const Openings before = openingsOf(type, d);
      const Openings after = openingsOf(type, (d + 1) % 4);
      std::vector<int> a, b;
      for (int k = 0; k < before.count; ++k) a.push_back((before.dirs[k] + 1) % 4);
      for (int k = 0; k < after.count; ++k) b.push_back(after.dirs[k]);
      // Adding 1 modulo 4 can change the order, as 0,3 becomes 1,0, so both sides are sorted and
      // compared as sets.
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << "type " << type << " direction " << d;
    }
  }
}

TEST(TileModel, TextFormAndNodes) {
  TileModel t = TileModel::fromCode(613);
  t.setI(2);
  t.setJ(3);
  EXPECT_EQ(t.toString(), "(2,3,6,3,1)");
  EXPECT_EQ(TileModel::fromCode(-613).toString(), "(0,0,-6,-3,-1)");
  EXPECT_EQ(Node(1, 2).graphIndex, -1);
  EXPECT_EQ(Node(1, 2, 7), (Node{1, 2, 7}));
}

}  // namespace
}  // namespace bm

/*
 * Checks how level text turns into boards: a pack's list is split into entries, an entry is parsed
 * into a board of tiles, and a level is picked by its number and pack. The lists given to
 * GameFactory::init are static state shared between tests, so a test that looks up levels by
 * number sets them first. The parsing tests pass their text straight in and don't depend on them.
 */
#include "puzzle/game_factory.h"

#include <gtest/gtest.h>

#include <string>

namespace bm {
namespace {

using Strings = std::vector<std::string>;

class GameFactoryTest : public ::testing::Test {
 protected:
  // Empties all five lists, since they would otherwise still be there for the next test in the
  // process.
  void TearDown() override { GameFactory::init("", "", "", "", ""); }
};

// Entry 0 must parse as a 32-bit integer or the whole list comes back empty. A carriage return is
// no separator, so it stays at the end of inner entries; the last entry loses its own because the
// text is trimmed before the split.
TEST_F(GameFactoryTest, LevelListSplitsAtSpaceTabAndLineFeedOnly) {
  struct Case { std::string text; Strings entries; };
  const Case cases[] = {
      {"3\n1,1,100\n1,1,600\n1,1,1000", {"3", "1,1,100", "1,1,600", "1,1,1000"}},
      {"\n\n  3\n1,1,100\n\n", {"3", "1,1,100"}},                   // trimmed first
      {"3\n1,1,100\n\n1,1,600", {"3", "1,1,100", "", "1,1,600"}},  // inner blank line kept
      {"3\r\n1,1,100\r\n1,1,600\r\n", {"3\r", "1,1,100\r", "1,1,600"}},
      {"7 a\tb  c", {"7", "a", "b", "", "c"}},
      {"+12 x", {"+12", "x"}},
      {"-2147483648 x", {"-2147483648", "x"}},
      {"2147483648 x", {}},  // out of 32-bit range
      {"x 1,1,100", {}},
      {"3a 1,1,100", {}},
      {"", {}},
      {"   \n", {}},
      {"3,4 1,1,100", {}},  // entry 0 is a level string, not a number
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameFactory::initFromTextResource(c.text), c.entries) << "text [" << c.text << "]";
}

// After the two sizes the codes fill row 0, then row 1. Code 0 lands at (1,0) and still makes a
// tile, unlike a missing code.
TEST_F(GameFactoryTest, ParsesALevelStringRowByRow) {
  auto m = GameFactory::initGameModelFromString("2,3,113,600,1002,0,901,712\r");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->row(), 2);
  EXPECT_EQ(m->col(), 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      ASSERT_NE(m->tile(i, j), nullptr);
      EXPECT_EQ(m->tile(i, j)->i(), i);
      EXPECT_EQ(m->tile(i, j)->j(), j);
    }
  EXPECT_EQ(m->tile(0, 2)->type(), 10);
  EXPECT_EQ(m->tile(0, 2)->direction(), 2);
  EXPECT_EQ(m->tile(1, 2)->status(), 1);
  EXPECT_EQ(m->tile(2, 0), nullptr);
  EXPECT_EQ(m->tile(0, -1), nullptr);
}

TEST_F(GameFactoryTest, FewerCodesLeaveTrailingCellsEmpty) {
  auto empty = GameFactory::initGameModelFromString("5,5");
  ASSERT_TRUE(empty);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(empty->tile(i, j), nullptr);

  auto partial = GameFactory::initGameModelFromString("2,2,600,700,800");
  ASSERT_TRUE(partial);
  EXPECT_NE(partial->tile(1, 0), nullptr);
  EXPECT_EQ(partial->tile(1, 1), nullptr);
}

// A board of 32 by 32, 1024 cells, is accepted, while 33 by 32 (1056) and 1024 by 2 (2048) are
// not. Signs are allowed, even on a tile code such as -5.
TEST_F(GameFactoryTest, RejectsMalformedLevelStrings) {
  const char* bad[] = {
      "", "5", "5,x,100", "5,5,100,,100", "5,5,1e2", "5,5,99999999999",
      "0,5", "5,0", "-5,-5", "33,32", "1024,2",
      "1,2,100,100,100",  // more codes than cells
      "2,2,100,x,100,y",  // several bad parts
  };
  for (const char* s : bad) EXPECT_FALSE(GameFactory::initGameModelFromString(s)) << s;
  EXPECT_TRUE(GameFactory::initGameModelFromString("32,32"));
  EXPECT_TRUE(GameFactory::initGameModelFromString(" +1,+2,-5,100\n"));
  EXPECT_TRUE(GameFactory::initGameModelFromString("1, 2,100"));  // parts are trimmed
}

TEST_F(GameFactoryTest, LevelByNumberPicksThePackListAndStaysInRange) {
  GameFactory::init("0 1,1,100 1,1,600", "0 1,1,601", "0 1,1,702", "0 1,1,803", "0 1,1,900");
  struct Case { int level, pack, type; };
  const Case found[] = {{1, 5, 1}, {2, 5, 6}, {1, 6, 6}, {1, 7, 7}, {1, 8, 8}, {1, 9, 9},
                        {1, 4, 1}, {2, 10, 6}, {1, -1, 1}};
  // Packs 5 to 9 map to the five lists in order; 4, 10 and -1 read the first one. Entry 0 is no
  // level, so level 2 of pack 5 is "1,1,600", type 6.
  for (const Case& c : found) {
    auto m = GameFactory::getGameModelByLevel(c.level, c.pack);
    ASSERT_TRUE(m) << c.level << "/" << c.pack;
    EXPECT_EQ(m->tile(0, 0)->type(), c.type) << c.level << "/" << c.pack;
  }
  for (auto [level, pack] : {std::pair{0, 5}, {3, 5}, {2, 6}, {-1, 5}, {2147483647, 9}})
    EXPECT_FALSE(GameFactory::getGameModelByLevel(level, pack)) << level << "/" << pack;
  EXPECT_EQ(GameFactory::levelCount(5), 2);
  EXPECT_EQ(GameFactory::levelCount(6), 1);
}

// A blank line keeps its number, so the levels after it don't shift down.
TEST_F(GameFactoryTest, BlankEntryIsANumberedLevelWithoutModel) {
  GameFactory::init("3\r\n1,1,100\r\n\r\n1,1,600\r\n", "", "", "", "");
  EXPECT_EQ(GameFactory::levelCount(5), 3);  // after "3\r": "1,1,100\r", "\r", "1,1,600"
  EXPECT_TRUE(GameFactory::getGameModelByLevel(1, 5));
  EXPECT_FALSE(GameFactory::getGameModelByLevel(2, 5));
  EXPECT_TRUE(GameFactory::getGameModelByLevel(3, 5));
  EXPECT_EQ(GameFactory::levelCount(6), 0);  // a list without entries
}

TEST_F(GameFactoryTest, BoardTextForm) {
  auto m = GameFactory::initGameModelFromString("1,2,613,1002");
  ASSERT_TRUE(m);
  // The text gives direction before status, while the code has status in the middle: 613 prints as
  // 6,3,1.
  EXPECT_EQ(m->toString(), "1 2\n(0,0,6,3,1) (0,1,10,2,0) \n");
  EXPECT_EQ(GameFactory::initGameModelFromString("1,2,613")->toString(), "1 2\n(0,0,6,3,1) () \n");
}

}  // namespace
}  // namespace bm

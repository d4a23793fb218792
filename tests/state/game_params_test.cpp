/*
 * Checks how the level progress of packs 5 to 9 is loaded, moved on and written to the preference
 * store. The tests set static fields of GameParams or keys in the in-memory store, call its
 * methods, then compare the fields, the stored values and the journal, which lists sets and
 * flushes in order. GameFactory::init supplies the level lists, pack 5 first and pack 9 last, and
 * their lengths decide where a level wraps. Setup writes land in the journal too, so tests clear
 * it before the call they measure.
 */
#include "state/game_params.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace bm {
namespace {

using Journal = std::vector<std::string>;

class GameParamsTest : public StateTest {};

TEST_F(GameParamsTest, FreshInstallStartsAtLevelOneOfPackFive) {
  GameFactory::init(levelList(4), levelList(1), "", "", "");
  GameParams::getParamFromCache();
  // Passed starts at 1 in each of the five packs, even in those without levels, so the total is 5.
  EXPECT_EQ(GameParams::TotalPassedLevel(), 5);
  EXPECT_EQ(GameParams::currentPack, 5);
  // The three numbers are current level, passed level and level count. Pack 7 has an empty list,
  // so its count is 0 while the other two still start at 1.
  EXPECT_EQ(GameParams::getPackInfo(5), (std::array<std::int32_t, 3>{1, 1, 4}));
  EXPECT_EQ(GameParams::getPackInfo(6), (std::array<std::int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(GameParams::getPackInfo(7), (std::array<std::int32_t, 3>{1, 1, 0}));
  EXPECT_TRUE(prefs_.journal().empty());
}

TEST_F(GameParamsTest, LoadReadsOnlyTheKeysPresent) {
  // One key is present: 12 for pack 7 plus the untouched 1 of the other four packs gives 16.
  prefs_.setInt("com.vasterop.connect.passed_7_str", 12);
  GameParams::getParamFromCache();
  EXPECT_EQ(GameParams::passedLevel7, 12);
  EXPECT_EQ(GameParams::TotalPassedLevel(), 16);
  EXPECT_EQ(GameParams::currentLevel7, 1);

  const char* keys[] = {"curr_5_str", "curr_6_str", "curr_7_str", "curr_8_str", "curr_9_str",
                        "passed_5_str", "passed_6_str", "passed_7_str", "passed_8_str", "passed_9_str",
                        "curr_pack"};
  // The keys get 20 to 30 in array order, so two swapped keys would show up as wrong numbers.
  // curr_pack would end at 30, which a load replaces by 5, so 8 is stored over it.
  int v = 20;
  for (const char* k : keys) prefs_.setInt(std::string("com.vasterop.connect.") + k, v++);
  prefs_.setInt("com.vasterop.connect.curr_pack", 8);
  prefs_.clearJournal();
  GameParams::getParamFromCache();
  EXPECT_EQ(std::vector<int>({GameParams::currentLevel5, GameParams::currentLevel6, GameParams::currentLevel7,
                              GameParams::currentLevel8, GameParams::currentLevel9, GameParams::passedLevel5,
                              GameParams::passedLevel6, GameParams::passedLevel7, GameParams::passedLevel8,
                              GameParams::passedLevel9, GameParams::currentPack}),
            std::vector<int>({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 8}));
  EXPECT_TRUE(prefs_.journal().empty());
}

// A stored pack the game has not got, with a level that is in range, becomes pack 5 when
// loaded (the chooser and the game screen showed "4x4" with pack 5's boards, chose the level
// beside the one tapped, and a solve stored nothing); pack 5's own progress stays.
TEST_F(GameParamsTest, AStoredPackOutsideFiveToNineBecomesPackFive) {
  // 4 and 10 lie just outside the range; the last two are the ends of int32. The smallest is
  // written as a subtraction because 2147483648 does not fit an int.
  for (const std::int32_t stored : {0, 4, 10, -7, 2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(stored);
    // The previous round left pack 5 and level 3 in the fields; without this reset a load that did
    // nothing would still pass.
    GameParams::resetToDefaults();
    log_.lines.clear();
    prefs_.setInt("com.vasterop.connect.curr_pack", stored);
    prefs_.setInt("com.vasterop.connect.curr_5_str", 3);
    GameParams::getParamFromCache();
    EXPECT_EQ(GameParams::currentPack, 5);
    EXPECT_EQ(GameParams::currentLevelOf(GameParams::currentPack), 3);
    // The corrected pack is written back as well, so the bad value is gone from the store.
    EXPECT_EQ(prefs_.getInt("com.vasterop.connect.curr_pack"), 5);
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("opening pack 5"), std::string::npos) << log_.lines[0];
  }
  for (const std::int32_t stored : {5, 9}) {
    prefs_.setInt("com.vasterop.connect.curr_pack", stored);
    GameParams::getParamFromCache();
    EXPECT_EQ(GameParams::currentPack, stored);
  }
}

TEST_F(GameParamsTest, NextLevelAdvancesAndWrapsPastTheLastLevel) {
  GameFactory::init("", "", levelList(100), "", "");
  GameParams::setCurrentPack(7);
  prefs_.clearJournal();

  struct Case { int from, passedBefore, current, passed; };
  // The new level is from + 1, or 1 when that is past the 100 levels, and passed becomes the
  // larger of its old value and the new level. From 98 with passed 1 both become 99; from 5 with
  // passed 60 they become 6 and 60.
  const Case cases[] = {
      {98, 1, 99, 99},
      {99, 99, 100, 100},  // the last level is reachable and becomes passed
      {100, 100, 1, 100},  // past it: back to 1, passed stays
      {5, 60, 6, 60},
      {2147483647, 3, 1, 3},  // a stored value at the top of the range does not overflow
  };
  for (const Case& c : cases) {
    GameParams::currentLevel7 = c.from;
    GameParams::passedLevel7 = c.passedBefore;
    prefs_.clearJournal();
    GameParams::nextLevel();
    EXPECT_EQ(GameParams::currentLevel7, c.current) << "from " << c.from;
    EXPECT_EQ(GameParams::passedLevel7, c.passed) << "from " << c.from;
    // Both keys are written in this order and share one flush, even when passed has not changed.
    EXPECT_EQ(prefs_.journal(), (Journal{"set com.vasterop.connect.curr_7_str",
                                         "set com.vasterop.connect.passed_7_str", "flush"}));
    EXPECT_EQ(prefs_.getInt("com.vasterop.connect.curr_7_str"), c.current);
    EXPECT_EQ(prefs_.getInt("com.vasterop.connect.passed_7_str"), c.passed);
  }
  EXPECT_EQ(GameParams::currentLevel5, 1);  // other packs untouched
}

// Each pack keeps its progress under its own two keys and writes no other.
TEST_F(GameParamsTest, EachPackWritesItsOwnKeys) {
  // Nine levels keep both steps below in range: nextLevel goes from 1 to 2, and setCurrentLevel
  // takes 7, which a shorter list would turn into 1.
  GameFactory::init(levelList(9), levelList(9), levelList(9), levelList(9), levelList(9));
  const std::string k = "com.vasterop.connect.";
  struct Case {
    int pack;
    std::int32_t* current;
    std::int32_t* passed;
    std::string currentKey, passedKey;
  };
  const Case cases[] = {
      {5, &GameParams::currentLevel5, &GameParams::passedLevel5, k + "curr_5_str", k + "passed_5_str"},
      {6, &GameParams::currentLevel6, &GameParams::passedLevel6, k + "curr_6_str", k + "passed_6_str"},
      {7, &GameParams::currentLevel7, &GameParams::passedLevel7, k + "curr_7_str", k + "passed_7_str"},
      {8, &GameParams::currentLevel8, &GameParams::passedLevel8, k + "curr_8_str", k + "passed_8_str"},
      {9, &GameParams::currentLevel9, &GameParams::passedLevel9, k + "curr_9_str", k + "passed_9_str"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    GameParams::setCurrentPack(c.pack);
    EXPECT_EQ(prefs_.getInt(k + "curr_pack"), c.pack);
    // setCurrentPack has just written curr_pack. With that cleared, comparing the whole journal
    // also catches a write to another pack's key.
    prefs_.clearJournal();
    GameParams::nextLevel();
    EXPECT_EQ(prefs_.journal(), (Journal{"set " + c.currentKey, "set " + c.passedKey, "flush"}));
    EXPECT_EQ(*c.current, 2);
    EXPECT_EQ(*c.passed, 2);
    prefs_.clearJournal();
    GameParams::setCurrentLevel(7);
    EXPECT_EQ(prefs_.journal(), (Journal{"set " + c.currentKey, "set " + c.passedKey, "flush"}));
    EXPECT_EQ(prefs_.getInt(c.currentKey), 7);
    EXPECT_EQ(prefs_.getInt(c.passedKey), 7);
  }
}

TEST_F(GameParamsTest, SetCurrentLevelChoosesWithinThePack) {
  GameFactory::init(levelList(100), "", "", "", levelList(30));
  struct Case { int pack, level, passedBefore, current, passed; };
  // A level above the pack's count becomes 1 and leaves passed alone, as with 101 of 100 or 31 of
  // 30. A level in range is taken as given and can raise passed but not lower it: choosing 3 keeps
  // 10, choosing 100 makes it 100.
  const Case cases[] = {
      {5, 3, 10, 3, 10},
      {5, 100, 10, 100, 100},
      {5, 101, 10, 1, 10},
      {9, 30, 1, 30, 30},
      {9, 31, 7, 1, 7},
      {9, 0, 7, 0, 7},  // no lower bound: such a level simply has no board
  };
  for (const Case& c : cases) {
    GameParams::currentPack = c.pack;
    if (c.pack == 5) GameParams::passedLevel5 = c.passedBefore;
    else GameParams::passedLevel9 = c.passedBefore;
    prefs_.clearJournal();
    GameParams::setCurrentLevel(c.level);
    EXPECT_EQ(GameParams::currentLevelOf(c.pack), c.current) << c.pack << "/" << c.level;
    EXPECT_EQ(GameParams::passedLevelOf(c.pack), c.passed) << c.pack << "/" << c.level;
    EXPECT_EQ(prefs_.journal().size(), 3u);
  }
  GameParams::currentPack = 9;
  // Level 0 gets through setCurrentLevel, so a caller of currentGameModel must be ready for an
  // empty result.
  GameParams::setCurrentLevel(0);
  EXPECT_FALSE(GameParams::currentGameModel());
}

TEST_F(GameParamsTest, PackOutsideTheFiveReadsPackFiveAndOnlyFlushes) {
  // The board widths tell the levels apart: level 1 of pack 5 and the one level of pack 6 have one
  // column, level 2 of pack 5 has two.
  GameFactory::init("0 1,1,100 1,2,100,1002", "0 1,1,600", "", "", "");
  GameParams::currentLevel5 = 2;
  GameParams::currentLevel6 = 1;
  for (int pack : {3, 4, 10, 12, -1}) {
    EXPECT_EQ(GameParams::getPackInfo(pack), GameParams::getPackInfo(5)) << pack;
    GameParams::currentPack = pack;
    auto m = GameParams::currentGameModel();
    ASSERT_TRUE(m) << pack;
    EXPECT_EQ(m->col(), 2) << pack;  // level 2 of pack 5
    prefs_.clearJournal();
    // Reads fall back to pack 5 but writes do not: both calls reach just the flush, and pack 5
    // stays at level 2.
    GameParams::nextLevel();
    GameParams::setCurrentLevel(1);
    EXPECT_EQ(prefs_.journal(), (Journal{"flush", "flush"})) << pack;
    EXPECT_EQ(GameParams::currentLevel5, 2);
  }
}

TEST_F(GameParamsTest, CurrentGameModelIsFreshAndSafeOutOfRange) {
  GameFactory::init(levelList(2), "", "", "", "");
  auto first = GameParams::currentGameModel();
  ASSERT_TRUE(first);
  // The turn changes this model alone. The next call builds a new one from the list, so moves made
  // on a board do not leak into a restart of the level.
  first->tile(0, 1)->rotate();
  EXPECT_EQ(GameParams::currentGameModel()->tile(0, 1)->direction(), 2);  // parsed again

  // 3 is the first level past the list of two; the others check that a far, negative or largest
  // possible number gives no model either.
  for (int stored : {3, 1000, -4, 2147483647}) {
    GameParams::currentLevel5 = stored;  // e.g. after the list was shortened
    EXPECT_FALSE(GameParams::currentGameModel()) << stored;
  }
}

TEST_F(GameParamsTest, SetCurrentPackStoresAnyValue) {
  GameParams::setCurrentPack(8);
  // There is no range check on this path. It is getParamFromCache that turns a stored 42 into pack
  // 5 at a later load.
  GameParams::setCurrentPack(42);
  EXPECT_EQ(GameParams::currentPack, 42);
  EXPECT_EQ(prefs_.getInt("com.vasterop.connect.curr_pack"), 42);
  EXPECT_EQ(prefs_.journal(), (Journal{"set com.vasterop.connect.curr_pack", "flush",
                                       "set com.vasterop.connect.curr_pack", "flush"}));
}

TEST_F(GameParamsTest, WorksWithoutAStore) {
  // Without a store the load keeps the defaults and nothing is saved, yet the fields still change,
  // so the game can be played for the session.
  installServices(nullptr);
  GameFactory::init(levelList(3), "", "", "", "");
  GameParams::getParamFromCache();
  GameParams::nextLevel();
  GameParams::setCurrentPack(6);
  EXPECT_EQ(GameParams::currentLevel5, 2);
  EXPECT_EQ(GameParams::currentPack, 6);
}

}  // namespace
}  // namespace bm

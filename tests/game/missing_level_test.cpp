#include <gtest/gtest.h>

#include "game/game_screen.h"

namespace bm {
namespace {

using namespace bm::testing;

TEST(MissingLevel, ALevelWithoutABoardSendsThePlayerToThePacks) {
  GameScreen s(LevelLists{"2\n1,3,110,600,1000\n5,x,1", "", "", "", ""}, startOn(kGameScene));
  // Level 2 is malformed.
  GameParams::currentLevel5 = 2;
  s.g().engine().loadScene(kGameScene);
  s.g().runFrames(1);
  EXPECT_FALSE((s.c().gameModel != nullptr));
  s.g().wait(0.6);
  EXPECT_EQ(s.scene(), kPackScene);
}

TEST(MissingLevel, APackWithoutLevelsSendsThePlayerToThePacks) {
  GameScreen s(LevelLists{"", "", "", "", ""}, startOn(kGameScene));
  s.g().wait(0.6);
  EXPECT_EQ(s.scene(), kPackScene);
}

TEST(MissingLevel, StoredLevelsOutsideTheListOpenLevelOne) {
  for (int stored : {0, -3, 6, 40}) {  // the list holds levels 1 ... 5
    GameScreen s(kOneRow);
    GameParams::currentLevel5 = stored;
    s.g().engine().loadScene(kGameScene);
    s.g().runFrames(1);
    ASSERT_TRUE((s.c().gameModel != nullptr)) << stored;
    EXPECT_EQ(GameParams::currentLevel5, 1) << stored;
    EXPECT_EQ(s.obj("levelText").text()->text, "Level: 1");
    EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 1);
  }
}

// A stored pack outside 5 ... 9 plays pack 5's levels; when pack 5's stored level is not
// in its list either, the player lands on level 1 of pack 5, not on the pack selection.
TEST(MissingLevel, AStoredLevelOutsideTheListOfAnUnknownPackOpensLevelOneOfPackFive) {
  for (int pack : {0, 4, 10, -7}) {
    SCOPED_TRACE(pack);
    GameScreen s(kOneRow);
    GameParams::currentPack = pack;
    GameParams::currentLevel5 = 40;  // the list holds levels 1 ... 5
    s.g().engine().loadScene(kGameScene);
    s.g().runFrames(1);
    ASSERT_TRUE((s.c().gameModel != nullptr));
    s.g().wait(0.6);
    EXPECT_EQ(s.scene(), kGameScene);
    EXPECT_EQ(s.obj("levelText").text()->text, "Level: 1");
    EXPECT_EQ(GameParams::currentPack, 5);
    EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_pack"), 5);
    EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 1);
  }
}

}  // namespace
}  // namespace bm

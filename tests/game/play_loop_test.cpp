#include <gtest/gtest.h>

#include "game/game_screen.h"

namespace bm {
namespace {

using namespace bm::testing;

TEST(PlayLoop, OneRowExampleIsSolvedByTwoTapsAndPlaysTheCompletion) {
  GameScreen s(kOneRow);
  GameController& c = s.c();
  EXPECT_EQ(s.model(0, 1).status(), 1);  // the pipe faces the house
  EXPECT_EQ(s.model(0, 2).status(), 0);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 0");
  EXPECT_EQ(s.obj("levelText").text()->text, "Level: 1");
  EXPECT_EQ(s.obj("packText").text()->text, "Size: 1x3");  // the board's own size, not its pack's

  s.turn("tiles[0,2]");
  EXPECT_FALSE(c.isPassed);
  EXPECT_EQ(s.model(0, 2).direction(), 1);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 1");

  s.g().tap("tiles[0,2]");
  // The scan waits for the animation: not solved at the tap.
  EXPECT_FALSE(c.isPassed);
  EXPECT_EQ(s.model(0, 2).status(), 0);
  s.g().wait(0.25);
  EXPECT_TRUE(c.isPassed);
  EXPECT_EQ(s.model(0, 2).status(), 1);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 2");
  EXPECT_EQ(timesPlayed(s.g().calls(), "success"), 1);
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 2);
  EXPECT_FALSE(s.obj("menuBt").activeSelf());
  EXPECT_EQ(s.obj("tiles[0,0]").transform().parent(), &s.obj("board").transform());

  EXPECT_FALSE(s.obj("screenshotBt").activeSelf());
  s.g().wait(0.8 / 3 + 0.8 + 0.05);
  EXPECT_TRUE(s.obj("screenshotBt").activeSelf());
  EXPECT_TRUE(s.obj("circle").activeSelf());
  EXPECT_EQ(s.obj("circle").transform().localScale(), (Vec3{14, 14, 1}));
  EXPECT_EQ(s.obj("board").transform().localScale(), (Vec3{0.9f, 0.9f, 1}));
  EXPECT_EQ(s.obj("board").transform().localPosition(), (Vec3{0, c.tileBound / 5, 0}));
}

// The second tap is dropped, not queued: had it counted, the end tile would reach direction 2 and
// solve the board.
TEST(PlayLoop, TapDuringTurnAnimationDoesNothingAtAll) {
  GameScreen s(kOneRow);
  s.g().tap("tiles[0,2]");
  s.g().tap("tiles[0,2]");  // two frames later, the turn still runs
  EXPECT_TRUE(s.c().isRotating);
  s.g().wait(0.25);
  EXPECT_FALSE(s.c().isRotating);
  EXPECT_EQ(s.c().moveCount, 1);
  EXPECT_EQ(s.model(0, 2).direction(), 1);
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 1);
}

TEST(PlayLoop, TurnAnimationEndsAQuarterTurnClockwiseThenRedraws) {
  GameScreen s(kOneRow);
  SceneObject& end = s.obj("tiles[0,2]");
  EXPECT_EQ(end.transform().localRotation(), 0.0f);
  s.g().tap("tiles[0,2]");
  float mid = end.transform().localRotation();
  EXPECT_LT(mid, 0.0f);
  EXPECT_GT(mid, -90.0f);
  s.g().wait(0.25);
  EXPECT_EQ(end.transform().localRotation(), -90.0f);
}

// A cross looks the same after a quarter turn, so its model direction stays 0 while the counter
// still goes up.
TEST(PlayLoop, CrossAndBlankTapsCountAsMoves) {
  GameScreen s("1,4,110,900,0,1000");
  s.turn("tiles[0,1]");
  s.turn("tiles[0,2]");
  EXPECT_EQ(s.c().moveCount, 2);
  EXPECT_EQ(s.model(0, 1).direction(), 0);
  // The cross snaps back to its drawn direction when the scan redraws it.
  EXPECT_EQ(s.obj("tiles[0,1]").transform().localRotation(), 0.0f);
}

TEST(PlayLoop, SolvedAsLoadedRunsTheCompletionAtOnce) {
  GameScreen s(kSolvedAtStart);
  EXPECT_TRUE(s.c().isPassed);
  EXPECT_EQ(s.c().moveCount, 0);
  EXPECT_FALSE(s.obj("menuBt").activeSelf());
  s.g().wait(1.2);
  EXPECT_TRUE(s.obj("screenshotBt").activeSelf());
}

TEST(PlayLoop, SolvedBoardIgnoresTilesAndMovesOnWithATap) {
  GameScreen s(kOneRow);
  s.solveOneRow();
  // A tap on a tile of a solved board no longer turns it: it moves on.
  s.g().tap("tiles[0,1]");
  EXPECT_EQ(s.c().moveCount, 2);
  s.g().runFrames(1);
  EXPECT_EQ(s.scene(), kGameScene);
  EXPECT_EQ(GameParams::currentLevel5, 2);
  EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 2);
  // c() finds the controller again on every call, so this reads the reloaded scene's one. A
  // reference kept from before the load would dangle.
  EXPECT_EQ(s.c().moveCount, 0);  // a fresh visit
  EXPECT_EQ(s.obj("levelText").text()->text, "Level: 2");
}

// A tap on empty space would move on here, so this shows that a press begun on the button does not
// count as one when released elsewhere.
TEST(PlayLoop, ScreenshotPressReleasedElsewhereDoesNotMoveOn) {
  GameScreen s(kSolvedAtStart);
  s.g().wait(1.2);
  s.g().press("screenshotBt");
  s.g().release(60.0f, 960.0f);
  s.g().runFrames(2);
  EXPECT_EQ(GameParams::currentLevel5, 1);
  EXPECT_TRUE(callsOf(s.g().calls(), "share").empty());
  EXPECT_EQ(s.obj("screenshotBt").transform().localScale(), s.c().press.restingScale(&s.obj("screenshotBt")));
}

TEST(PlayLoop, NextLevelWhileCompletionStillPlays) {
  GameScreen s(kSolvedAtStart);
  s.tapEmpty();
  s.g().runFrames(1);
  EXPECT_EQ(GameParams::currentLevel5, 2);
}

// Leaving a solved level fades out first; taps during the fade would otherwise each move
// the progress on once more.
TEST(PlayLoop, TapsWhileTheSolvedScreenFadesOutChangeNothing) {
  auto leave = [](int tapsDuringFade) {
    GameScreen s(kOneRow);
    s.solveOneRow();
    s.g().back();
    for (int k = 0; k < tapsDuringFade; ++k) {
      EXPECT_EQ(s.scene(), kGameScene);  // still fading out
      s.tapEmpty();
    }
    s.g().wait(2.0);
    EXPECT_NE(s.scene(), kGameScene);
    return s.g().prefs().getInt("com.vasterop.connect.curr_5_str");
  };
  // Leaving a solved level by itself moves the progress from 1 to 2. If three taps each added one
  // more, 5 would be stored.
  const int alone = leave(0);
  EXPECT_EQ(alone, 2);
  EXPECT_EQ(leave(3), alone);
  EXPECT_EQ(GameParams::currentLevel5, alone);
}

}  // namespace
}  // namespace bm

// Par on the game screen and the stars of a solve.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "screens/star_look.h"
#include "state/level_stars.h"

namespace bm {
namespace {

using namespace bm::testing;

TEST(Stars, ParIsShownBesideTheMoveCounter) {
  GameScreen s(kOneRow);
  EXPECT_EQ(s.obj("parText").text()->text, "Par: 2");
  EXPECT_TRUE(s.obj("parText").activeSelf());
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 0");  // the existing labels stay as they were
  EXPECT_EQ(s.obj("levelText").text()->text, "Level: 1");
}

// The size line tells the board's own size (a hand-made list may hold any in any pack); it
// said the pack's ("Size: 5x5" for a 32x32 board).
TEST(Stars, TheSizeLineTellsTheBoardsOwnSize) {
  struct Case {
    std::string level;
    const char* size;
    bool par;
  };
  std::string big = "12,10";
  for (int c = 0; c < 120; ++c) big += c == 0 ? ",410" : c % 3 ? ",803" : ",901";
  const Case cases[] = {
      {"1,3,110,601,1002", "Size: 1x3", true},
      {big, "Size: 12x10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    GameScreen s(c.level);
    EXPECT_EQ(s.obj("packText").text()->text, c.size);
    EXPECT_EQ(s.obj("parText").activeSelf(), c.par);
  }
}

TEST(Stars, ABoardWithoutOneSolutionHasNoParAndNoStars) {
  GameScreen s("1,3,110,1002,600");  // solved as loaded, but the straight may face either way
  EXPECT_FALSE(s.obj("parText").activeSelf());
  s.g().wait(2.0);
  EXPECT_TRUE(s.c().isPassed);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(s.obj("stars[" + std::to_string(k) + "]").activeSelf());
  s.tapEmpty();
  EXPECT_FALSE(s.g().prefs().hasKey("com.ottervane.brindlemoor.stars_5"));
}

TEST(Stars, EarnedByMovesAgainstParShownInTheSequenceAndStoredWithTheProgress) {
  struct Case {
    int pipeTaps;  // each pair of taps on the straight turns it back: two moves over par
    int stars;
    const char* stored;
  };
  const Case cases[] = {{0, 3, "3"}, {2, 2, "2"}, {4, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipeTaps);
    GameScreen s(kOneRow);
    for (int k = 0; k < c.pipeTaps; ++k) s.turn("tiles[0,1]");
    s.turn("tiles[0,2]");
    s.g().tap("tiles[0,2]");
    s.g().wait(0.2);  // the scan at the end of the turn solves the level
    ASSERT_TRUE(s.c().isPassed);
    EXPECT_EQ(s.c().earnedStars, c.stars);
    // The stars come in with the circle, after the unreached pipes have gone.
    EXPECT_FALSE(s.obj("stars[0]").activeSelf());
    s.g().wait(0.8 / 3 + 0.8 + 0.1);
    EXPECT_TRUE(s.obj("screenshotBt").activeSelf());  // the sequence keeps its own timing
    for (int k = 0; k < 3; ++k) {
      SceneObject& star = s.obj("stars[" + std::to_string(k) + "]");
      EXPECT_TRUE(star.activeSelf()) << k;
      EXPECT_EQ(star.transform().localScale(), (Vec3{1, 1, 1})) << k;
      EXPECT_EQ(star.text()->color, k < c.stars ? kStarEarned : kStarMissing) << k;
    }
    // Not stored until the progress moves on; then in the same flush.
    EXPECT_FALSE(s.g().prefs().hasKey("com.ottervane.brindlemoor.stars_5"));
    s.tapEmpty();  // a tap anywhere moves on, as before
    s.g().runFrames(2);
    EXPECT_EQ(s.g().prefs().getString("com.ottervane.brindlemoor.stars_5"), c.stored);
    EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 2);
  }
}

TEST(Stars, AReplayKeepsTheBestAndRestartStoresIt) {
  GameScreen s(kOneRow);
  LevelStars::record(5, 1, 2);
  s.solveOneRow();
  s.g().wait(1.2);
  EXPECT_EQ(LevelStars::best(5, 1), 3);
  s.c().onRestartClick();  // from a menu opened during the last turn: restarts without asking
  s.g().wait(0.6);
  EXPECT_EQ(s.g().prefs().getString("com.ottervane.brindlemoor.stars_5"), "3");
  EXPECT_EQ(s.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 0);  // the progress was not written
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

using namespace bm::testing;

std::string childText(SceneObject& parent, const std::string& name) {
  for (Transform* child : parent.transform().children())
    if (child->object().name() == name && child->object().text()) return child->object().text()->text;
  return "(none)";
}

TEST(Stars, ASolveInParShowsOnTheChooserAndInThePackTotal) {
  GameScreen s(kOneRow);
  s.solveOneRow();
  s.g().wait(1.2);
  s.tapEmpty();
  s.g().runFrames(2);
  ASSERT_EQ(GameParams::currentLevel5, 2);

  s.g().engine().loadScene(kChooseLevelScene);
  s.g().runFrames(2);
  EXPECT_EQ(childText(s.obj("buttons[0]"), "stars"), "\u2605\u2605\u2605");
  EXPECT_EQ(childText(s.obj("buttons[1]"), "stars"), "");  // open, never solved
  EXPECT_EQ(childText(s.obj("buttons[2]"), "stars"), "");

  LevelStars::record(5, 2, 1);
  s.g().engine().loadScene(kPackScene);
  s.g().runFrames(2);
  EXPECT_EQ(s.obj("starsText5").text()->text, "\u2605 4 / 15");
  EXPECT_TRUE(s.obj("starsText5").activeInHierarchy());
  // A locked pack shows no progress, so no stars either.
  EXPECT_FALSE(s.g().engine().scene().find("starsText8")->activeInHierarchy());
}

}  // namespace
}  // namespace bm

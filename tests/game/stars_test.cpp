// Par on the game screen and the stars of a solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/game_screen.h"
#include "support/picture.h"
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

TEST(Stars, ATapOnABlankTileIsCountedAsAMoveButCostsNoStar) {
  GameScreen s("1,4,110,600,1000,0");  // the worked example and a blank tile
  s.turn("tiles[0,3]");
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 1");
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 1);
  EXPECT_FALSE(s.obj("undoBt").activeSelf());  // nothing changed, nothing to take back
  s.solveOneRow();
  ASSERT_TRUE(s.c().isPassed);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 3");
  EXPECT_EQ(s.c().earnedStars, 3);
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


// An n x n board whose flow runs along the bottom row, solved by one turn of its end tile;
// blanks elsewhere, so that it has one solution (and a par).
std::string bottomRowLevel(int n) {
  std::string s = std::to_string(n) + "," + std::to_string(n) + ",110";
  for (int j = 1; j < n - 1; ++j) s += ",600";
  s += ",1001";
  for (int k = n; k < n * n; ++k) s += ",0";
  return s;
}

TEST(Stars, TheSolvedBoardsStarsStandBetweenItsBottomRowAndTheShareButton) {
  struct Case {
    int n, w, h, banner;
  };
  const Case cases[] = {{6, 1080, 1920, 0}, {9, 1080, 1920, 0}, {9, 1536, 2048, 0}, {9, 412, 915, 50},
                        {6, 360, 640, 50},  {9, 360, 640, 50},  {9, 915, 412, 50},  {9, 800, 1280, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n) + " on " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    GameOptions o = startOn(kGameScene);
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    o.bannerReserve = c.banner;
    GameScreen s(bottomRowLevel(c.n), o);
    s.g().wait(0.6);
    s.turn("tiles[0," + std::to_string(c.n - 1) + "]");
    ASSERT_TRUE(s.c().isPassed);
    s.g().wait(2.0);
    ASSERT_EQ(s.c().earnedStars, 3);
    const auto file = std::filesystem::path(s.g().services().paths.cacheDir) / "solved.png";
    s.g().screenshot(file.string());
    const Picture shot(file.string());

    const Engine& e = s.g().engine();
    const float ppu = e.scene().camera().pixelsPerUnit(e.screenHeight());
    const SceneObject& corner = s.obj("tiles[0,0]");
    const float boardBottom =
        e.worldToScreen(corner.transform().worldPosition()).y + corner.transform().lossyScale().y *
                                                                    corner.sprite()->sprite->height * ppu / 2;
    const SceneObject& share = s.obj("screenshotBt");
    const float shareTop = e.worldToScreen(share.transform().worldPosition()).y -
                           share.transform().lossyScale().y * share.sprite()->sprite->height * ppu / 2;
    // The rows that show a star's gold.
    int top = c.h, bottom = -1, left = c.w;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; x += 2) {
        const Rgb p = shot.at(x, y);
        if (std::abs(p[0] - 255) + std::abs(p[1] - 190) + std::abs(p[2] - 30) < 12) {
          left = std::min(left, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    ASSERT_GE(bottom, 0) << "no star drawn";
    // Upright under the board; on a wide window (the phone turned) beside it.
    if (c.w > c.h) {
      const float boardRight = e.worldToScreen(s.obj("tiles[0," + std::to_string(c.n - 1) + "]").transform().worldPosition()).x;
      EXPECT_GT(static_cast<float>(left), boardRight);
    } else {
      EXPECT_GT(static_cast<float>(top), boardBottom);
    }
    EXPECT_LT(static_cast<float>(bottom), shareTop);
    EXPECT_GE(s.obj("stars[0]").text()->size * ppu, 12.0f);  // still a readable size
  }
}

}  // namespace
}  // namespace bm

// The in-between values of the screen's timed sequences, frame by frame on the game
// clock: where they start, how fast they go and when they end.
#include <gtest/gtest.h>

#include "game/game_screen.h"

namespace bm {
namespace {

using namespace bm::testing;

// Runs frames until the game clock reaches t (seconds since the screen started).
void runUntil(GameScreen& s, double t) {
  while (s.g().now() < t) s.g().runFrames(1);
}

TEST(CompletionTimeline, WaitsAThirdThenGrowsTheCircleAndEasesTheBoardLinearly) {
  GameScreen s(kSolvedAtStart);  // solved as loaded: the sequence starts with the screen
  SceneObject& circle = s.obj("circle");
  Transform& board = s.obj("board").transform();
  const float bound = s.c().tileBound;

  runUntil(s, 0.25);
  EXPECT_FALSE(circle.activeSelf());  // still in the 0.8 / 3 s wait
  EXPECT_EQ(board.localScale(), (Vec3{1, 1, 1}));

  runUntil(s, 0.8 / 3 + 0.4);  // halfway through the 0.8 s growth, within a frame
  ASSERT_TRUE(circle.activeSelf());
  const float frame = 1.0f / 60 / 0.8f;  // one frame's share of the growth
  const float t = (circle.transform().localScale().x - 0.1f) / (14 - 0.1f);
  EXPECT_NEAR(t, 0.5f, frame);
  EXPECT_NEAR(board.localScale().x, 1 + (0.9f - 1) * t, 1e-4);
  EXPECT_NEAR(board.localPosition().y, bound / 5 * t, 1e-4);
  EXPECT_FALSE(s.obj("screenshotBt").activeSelf());
}

TEST(MenuTimeline, SlidesDownAndDimsLinearlyOverAThirdOfASecond) {
  GameScreen s(kOneRow);
  s.g().press("menuBt");
  s.g().release("menuBt");
  const double opened = s.g().now();
  Transform& menu = s.obj("menuDialog").transform();
  const float& dim = s.obj("menuDialogTransparent").sprite()->color.a;
  runUntil(s, opened + 0.15);
  const float t = (4 - menu.localPosition().y) / 4;
  EXPECT_NEAR(t, 0.5f, 1.0f / 60 / 0.3f);
  EXPECT_NEAR(dim, 0.4f * t, 1e-5);
  runUntil(s, opened + 0.29);
  EXPECT_GT(menu.localPosition().y, 0.0f);  // not there before 0.3 s
  runUntil(s, opened + 0.32);
  EXPECT_EQ(menu.localPosition().y, 0.0f);
  EXPECT_EQ(dim, 0.4f);
}

}  // namespace
}  // namespace bm

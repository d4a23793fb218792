// "Tap to continue" on a solved board, and that it changes nothing of what a tap does.
#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "support/continue_prompt_check.h"

namespace bm {
namespace {

using namespace bm::testing;

TEST(ContinueText, FadesInOnceTheCompletionSequenceHasEndedAndTheNextTapStillMovesOn) {
  GameScreen s(kOneRow);
  s.solveOneRow();
  ASSERT_TRUE(s.c().isPassed);
  SceneObject& shot = s.obj("screenshotBt");
  expectContinueTextOnlyAfter(s.g(), [&] { return shot.activeSelf(); });

  // The label takes no tap: one on it moves on, like any tap on a solved board.
  s.g().tap("continueText");
  s.g().runFrames(1);
  EXPECT_EQ(s.scene(), kGameScene);
  EXPECT_EQ(GameParams::currentLevel5, 2);
}

}  // namespace
}  // namespace bm

// The copy of the description a backend keeps (the browser's DOM): made on the frames where a
// reader may notice a change, never late with what the screen says, and at rest always the
// screen's own description.
#include <gtest/gtest.h>

#include "engine/accessible_mirror.h"
#include "game/game_screen.h"
#include "screens/accessible_items.h"

namespace bm {
namespace {

using namespace bm::testing;

struct Mirrored {
  GameScreen s{kOneRow};
  AccessibleMirror mirror;
  std::vector<std::string> said;
  int frames = 0;

  // One frame's mirroring, as the browser does it after each pass.
  AccessibleMirror::Update after() {
    ++frames;
    AccessibleMirror::Update u = mirror.afterFrame(s.g().engine(), s.g().engine().idleSeconds() != 0);
    said.insert(said.end(), u.said.begin(), u.said.end());
    // Nothing the screen says waits past the frame that said it.
    EXPECT_FALSE(s.c().hasAnnouncements()) << "frame " << frames;
    return u;
  }
  void runUntilStill() {
    for (int k = 0; k < 60 && (k == 0 || s.g().engine().idleSeconds() == 0); ++k) {
      s.g().runFrames(1);
      after();
    }
  }
  void touchTurn(const std::string& tile) {
    s.g().press(tile);
    after();
    s.g().release(tile);
    after();
    runUntilStill();
  }
  AccessibleView fresh() {
    AccessibleView v;
    s.c().describe(v);
    v.said.clear();
    return v;
  }
};

TEST(AccessibleMirror, ATurnIsDescribedOnItsInputItsWordsAndItsRestNotOnEachFrame) {
  Mirrored m;
  m.s.g().wait(1);
  AccessibleMirror::Update first = m.after();
  EXPECT_TRUE(first.changed && first.described);
  EXPECT_EQ(m.mirror.shown(), m.fresh());

  const long before = m.mirror.descriptions();
  m.frames = 0;
  m.touchTurn("tiles[0,2]");
  EXPECT_EQ(m.said, std::vector<std::string>{"turned; now opens down; 0 of 1 ends reached"});
  const long made = m.mirror.descriptions() - before;
  EXPECT_GE(m.frames, 10);  // the turn's animation
  EXPECT_LE(made, 5) << "of " << m.frames << " frames";
  EXPECT_EQ(m.mirror.shown(), m.fresh());

  // The solving turn: its words and the solved level's come while the board still moves.
  m.said.clear();
  m.touchTurn("tiles[0,2]");
  ASSERT_TRUE(m.s.c().isPassed);
  EXPECT_EQ(m.said, (std::vector<std::string>{"turned; now opens left; 1 of 1 ends reached",
                                               solvedText(2, m.s.c().par, m.s.c().earnedStars)}));
}

TEST(AccessibleMirror, AnActionOfTheBackendsOwnControlsIsDescribed) {
  Mirrored m;
  m.s.g().wait(1);
  m.after();
  ASSERT_TRUE(m.s.c().act("cell 0 2", AccessAction::Lock));
  m.mirror.acted();  // no input in the frame that runs it
  m.runUntilStill();
  EXPECT_EQ(m.said, std::vector<std::string>{"locked"});
  EXPECT_EQ(m.mirror.shown(), m.fresh());
}

TEST(AccessibleMirror, AnotherScreenIsDescribedAfresh) {
  freshProcess({repeatLevel(kOneRow, 5), "", "", "", ""});
  HeadlessGame game(startOn(kMenuScene), scenesWithSoundPlayerOn(kMenuScene));
  AccessibleMirror mirror;
  auto after = [&] { return mirror.afterFrame(game.engine(), game.engine().idleSeconds() != 0); };
  game.wait(1);
  after();
  EXPECT_EQ(mirror.shown().screen, "Brindlemoor");  // the menu
  game.tap("playBt");  // a fresh player goes to the lesson
  bool changed = false;
  for (int k = 0; k < 90; ++k) {
    game.runFrames(1);
    changed = after().changed || changed;
  }
  ASSERT_EQ(game.engine().currentSceneIndex(), kTutorialScene);
  EXPECT_TRUE(changed);
  AccessibleView lesson;
  describeShownScreen(game.engine(), lesson);
  lesson.said.clear();
  EXPECT_EQ(mirror.shown(), lesson);
}

// (Under AddressSanitizer this also shows that no controller of the scene before is used.)
TEST(AccessibleMirror, TheSameScreenLoadedAgainIsANewOne) {
  Mirrored m;
  m.s.g().wait(1);
  m.after();
  m.s.solveOneRow();
  m.after();
  ASSERT_TRUE(m.s.c().isPassed);
  m.s.g().engine().loadScene(kGameScene);  // the next level: a new controller in its place
  m.s.g().wait(1);
  AccessibleMirror::Update u = m.after();
  EXPECT_TRUE(u.changed);
  EXPECT_FALSE(m.s.c().isPassed);
  EXPECT_EQ(m.mirror.shown(), m.fresh());
}

}  // namespace
}  // namespace bm

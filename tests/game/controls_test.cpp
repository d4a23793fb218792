// The controls beside the tap: turning back, locks, undo and the keyboard on the game
// screen. A plain tap keeps turning clockwise and counting one move.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/game_screen.h"
#include "engine/sprite.h"
#include "levels/solver.h"
#include "services/haptics.h"
#include "state/play_preferences.h"

namespace bm {
namespace {

using namespace bm::testing;

// Looks among the tile's direct children; a tile without a mark counts as unlocked, just like one
// whose mark is hidden. activeInHierarchy also makes the answer false when the tile itself is
// hidden.
bool lockShown(GameScreen& s, const std::string& tile) {
  for (Transform* child : s.obj(tile).transform().children())
    if (child->object().name() == "lock") return child->object().activeInHierarchy();
  return false;
}

// The model takes the new direction at the tap while the picture follows: 0 becomes 3 at once,
// with the angle still between 0 and 90. When the turn ends, the angle is set to 3 * -90 = -270,
// which looks the same as +90.
TEST(Controls, SecondaryButtonTurnsAnticlockwiseAsATapTurnsClockwise) {
  GameScreen s(kOneRow);
  SceneObject& end = s.obj("tiles[0,2]");
  s.g().tap("tiles[0,2]", PointerButton::Secondary);
  EXPECT_EQ(s.model(0, 2).direction(), 3);
  EXPECT_GT(end.transform().localRotation(), 0.0f);  // on its way anticlockwise
  EXPECT_LT(end.transform().localRotation(), 90.0f);
  s.g().tap("tiles[0,2]", PointerButton::Secondary);  // the guard holds
  s.g().wait(0.25);
  EXPECT_EQ(end.transform().localRotation(), -270.0f);  // drawn from its new direction
  EXPECT_EQ(s.c().moveCount, 1);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 1");
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 1);

  s.g().tap("tiles[0,2]", PointerButton::Secondary);
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 2);
  EXPECT_TRUE(s.c().isPassed);  // two turns back solve it as two turns forward do
  EXPECT_EQ(s.c().moveCount, 2);
}

// Each way runs on a fresh screen and is used twice, to lock and then to unlock. In between, both
// pointer buttons and the Space key are tried, and the direction, the move count and the click
// sounds must not change.
TEST(Controls, EveryWayOfLockingLocksAndALockedTileRefusesEveryTurn) {
  struct Way {
    const char* name;
    std::function<void(GameScreen&)> lock;
  };
  const Way ways[] = {
      {"middle button", [](GameScreen& s) { s.g().tap("tiles[0,2]", PointerButton::Middle); }},
      {"Shift+click", [](GameScreen& s) { s.g().tap("tiles[0,2]", PointerButton::Primary, {true, false}); }},
      {"L at the cursor", [](GameScreen& s) {
         s.g().key("Right");  // shows the cursor in the middle, (0, 1)
         s.g().key("Right");
         s.g().key("L");
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameScreen s(kOneRow);
    way.lock(s);
    EXPECT_TRUE(lockShown(s, "tiles[0,2]"));
    EXPECT_EQ(timesPlayed(s.g().calls(), "lock"), 1);
    EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 0);
    EXPECT_EQ(s.c().moveCount, 0);  // locking is no move

    s.g().tap("tiles[0,2]");
    s.g().tap("tiles[0,2]", PointerButton::Secondary);
    s.g().key("Space");
    s.g().wait(0.25);
    EXPECT_EQ(s.model(0, 2).direction(), 0);
    EXPECT_EQ(s.c().moveCount, 0);
    EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 0);
    EXPECT_FALSE(s.c().isRotating);

    way.lock(s);  // the same gesture unlocks
    EXPECT_FALSE(lockShown(s, "tiles[0,2]"));
    s.turn("tiles[0,2]");
    EXPECT_EQ(s.model(0, 2).direction(), 1);
  }
}

// With the mode on, a plain tap locks instead of turning. Switching it off changes what later taps
// do and leaves the locks made so far in place.
TEST(Controls, LockModeLocksByTapUntilItIsTurnedOff) {
  GameScreen s(kOneRow);
  EXPECT_TRUE(s.obj("lockModeBt").activeInHierarchy());
  s.g().tap("lockModeBt");
  EXPECT_TRUE(s.c().lockMode);
  EXPECT_EQ(s.obj("lockModeBt").sprite()->sprite, s.g().engine().sprites().get("btn_lock_mode_on"));
  s.g().tap("tiles[0,2]");
  s.g().wait(0.25);
  EXPECT_TRUE(lockShown(s, "tiles[0,2]"));
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  EXPECT_EQ(s.c().moveCount, 0);
  s.g().tap("tiles[0,1]");
  EXPECT_TRUE(lockShown(s, "tiles[0,1]"));

  s.g().tap("lockModeBt");
  EXPECT_FALSE(s.c().lockMode);
  // The house is turned here because the other two tiles are locked by now.
  s.turn("tiles[0,0]");  // a plain tap turns as before
  EXPECT_EQ(s.model(0, 0).direction(), 1);
  EXPECT_EQ(s.c().moveCount, 1);
  EXPECT_TRUE(lockShown(s, "tiles[0,2]"));  // and the locks stay

  // Every visit starts with the mode off and no locks.
  s.g().tap("menuBt");
  s.g().wait(0.4);
  s.g().tap("restartBt");
  s.g().tap("yesBt");
  s.g().wait(1.0);
  EXPECT_FALSE(s.c().lockMode);
  EXPECT_FALSE(lockShown(s, "tiles[0,2]"));
}

// Three turns are recorded: the pipe from 0 to 1, the end back from 0 to 3, then forward from 3 to
// 0. Undoing takes the latest first and turns it the other way, so the end goes to 3, then 0, and
// the pipe returns to 0.
TEST(Controls, UndoAfterThreeTurnsRestoresTheBoardTheCountAndTheStatuses) {
  GameScreen s(kOneRow);
  EXPECT_FALSE(s.obj("undoBt").activeSelf());  // nothing to undo yet
  s.turn("tiles[0,1]");  // the pipe turns away from the house
  EXPECT_EQ(s.model(0, 1).status(), 0);
  s.g().tap("tiles[0,2]", PointerButton::Secondary);
  s.g().wait(0.25);
  s.turn("tiles[0,2]");
  EXPECT_EQ(s.c().moveCount, 3);
  EXPECT_TRUE(s.obj("undoBt").activeSelf());
  // A tile locked since its turn is turned back all the same, and keeps its lock.
  s.g().tap("tiles[0,1]", PointerButton::Middle);

  s.g().tap("undoBt");
  s.g().tap("undoBt");  // refused while the first undo turns
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 3);
  EXPECT_EQ(s.c().moveCount, 2);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 2");
  s.g().key("U");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  s.g().key("Ctrl+Z");
  s.g().wait(0.25);

  EXPECT_EQ(s.model(0, 1).direction(), 0);
  EXPECT_EQ(s.model(0, 1).status(), 1);  // rescanned: joined to the house again
  EXPECT_EQ(s.obj("tiles[0,1]").sprite()->color, s.obj("tiles[0,0]").sprite()->color);
  EXPECT_EQ(s.obj("tiles[0,1]").transform().localRotation(), 0.0f);
  EXPECT_TRUE(lockShown(s, "tiles[0,1]"));
  EXPECT_EQ(s.c().moveCount, 0);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 0");
  EXPECT_FALSE(s.obj("undoBt").activeSelf());
  // Three turns, three undos; the refused undo is silent, as a refused turn is.
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 3 + 3);

  s.g().key("Backspace");  // nothing left: nothing happens
  s.g().wait(0.25);
  EXPECT_EQ(s.c().moveCount, 0);
}

// The second of two turns is undone, bringing the end from 1 back to 0, and each way must take it
// to 1 again. Two turns, one undo and one redo make four clicks, while the count returns to 2.
TEST(Controls, RedoTakesAnUndoneTurnAgainByItsButtonTheRingAndEveryKey) {
  struct Way {
    const char* name;
    std::function<void(GameScreen&)> redo;
  };
  const Way ways[] = {
      {"redoBt", [](GameScreen& s) { s.g().tap("redoBt"); }},
      {"R", [](GameScreen& s) { s.g().key("R"); }},
      {"Ctrl+Y", [](GameScreen& s) { s.g().key("Ctrl+Y"); }},
      {"Ctrl+Shift+Z", [](GameScreen& s) { s.g().key("Ctrl+Shift+Z"); }},  // not an undo
      {"focus ring", [](GameScreen& s) {
         // Tab is pressed until the ring is on the button, so the test does not depend on how many
         // stops come before it; the limit of 8 ends the loop if the ring never gets there.
         for (int n = 0; n < 8 && s.c().press.focus.focused() != s.c().redoBt; ++n) s.g().key("Tab");
         s.g().key("Return");
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameScreen s(kOneRow);
    s.turn("tiles[0,1]");
    s.turn("tiles[0,2]");
    EXPECT_FALSE(s.obj("redoBt").activeSelf());
    s.g().key("U");
    s.g().wait(0.25);
    ASSERT_EQ(s.model(0, 2).direction(), 0);
    EXPECT_TRUE(s.obj("redoBt").activeSelf());

    way.redo(s);
    s.g().wait(0.25);
    EXPECT_EQ(s.model(0, 2).direction(), 1);
    EXPECT_EQ(s.obj("tiles[0,2]").transform().localRotation(), -90.0f);
    EXPECT_EQ(s.c().moveCount, 2);
    EXPECT_EQ(s.obj("moveText").text()->text, "Move: 2");
    EXPECT_FALSE(s.obj("redoBt").activeSelf());
    EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 4);
  }
}

// First the end's turn is undone and the pipe is turned instead, after which R must leave the end
// at 0. Then the pipe's turn is undone and the level restarted from the menu, and R must do
// nothing on the fresh board.
TEST(Controls, ANewTurnOrLeavingTheLevelEndsWhatCouldBeRedone) {
  GameScreen s(kOneRow);
  s.turn("tiles[0,2]");
  s.g().key("U");
  s.g().wait(0.25);
  s.turn("tiles[0,1]");  // a new turn
  EXPECT_FALSE(s.obj("redoBt").activeSelf());
  s.g().key("R");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  EXPECT_EQ(s.c().moveCount, 1);

  s.g().key("U");
  s.g().wait(0.25);
  ASSERT_TRUE(s.obj("redoBt").activeSelf());
  s.g().tap("menuBt");
  s.g().wait(0.4);
  s.g().tap("restartBt");
  s.g().tap("yesBt");
  s.g().wait(1.0);
  EXPECT_FALSE(s.obj("redoBt").activeSelf());
  s.g().key("R");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 1).direction(), 0);
  EXPECT_EQ(s.c().moveCount, 0);
}

TEST(Controls, NothingIsUndoneOnceSolved) {
  GameScreen s(kOneRow);
  s.solveOneRow();
  ASSERT_TRUE(s.c().isPassed);
  EXPECT_FALSE(s.obj("undoBt").activeSelf());
  EXPECT_FALSE(s.obj("lockModeBt").activeSelf());
  s.g().key("U");
  s.g().key("Ctrl+Z");
  s.g().key("Backspace");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 2);
  EXPECT_EQ(s.c().moveCount, 2);
  EXPECT_EQ(s.scene(), kGameScene);
}

// The end goes from 0 back to 3, then forward to 0 and 1: three moves. The pipe then turns twice,
// which brings a straight back to the openings it began with, so the flow stays whole. One more
// turn takes the end to 2 and solves the row.
TEST(Controls, ALevelIsSolvedAndLeftByKeyboardAlone) {
  GameScreen s(kOneRow);
  s.g().key("Left");  // the first arrow only shows the cursor, in the middle
  ASSERT_TRUE(s.obj("cursor").activeSelf());
  EXPECT_EQ(s.obj("cursor").transform().localPosition().x, s.obj("tiles[0,1]").transform().localPosition().x);
  for (const char* key : {"D", "Right", "Right", "Up", "Down"}) s.g().key(key);  // stops at the edges
  EXPECT_EQ(s.obj("cursor").transform().localPosition().x, s.obj("tiles[0,2]").transform().localPosition().x);
  s.g().key("Shift+Space");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 3);
  s.g().key("Return");
  s.g().wait(0.25);
  s.g().key("Space");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 1);
  EXPECT_EQ(s.c().moveCount, 3);
  s.g().key("A");
  s.g().key("Space");  // the pipe
  s.g().wait(0.25);
  s.g().key("Space");
  s.g().wait(0.25);
  s.g().key("D");
  s.g().key("Space");
  s.g().wait(0.25);
  ASSERT_TRUE(s.c().isPassed);
  EXPECT_FALSE(s.obj("cursor").activeSelf());

  s.g().key("Return");  // continues as a tap does
  s.g().runFrames(2);
  EXPECT_EQ(GameParams::currentLevelOf(5), 2);
  EXPECT_EQ(s.scene(), kGameScene);
}

// The solver gives the direction each tile needs; the loops then walk the cursor over the board
// and turn each tile until it matches or the level is solved.
TEST(Controls, TheFirstLevelOfTheGameIsPlayedByKeyboardAlone) {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/5x5.txt");
  std::string count, level;
  std::getline(in, count);
  std::getline(in, level);
  const auto solution = levelgen::solveLevelString(level);
  ASSERT_TRUE(solution && solution->count == 1);

  GameScreen s(level);
  const int rows = s.c().gameModel->row(), cols = s.c().gameModel->col();
  s.g().key("Down");  // shows the cursor in the middle
  // The test keeps its own record of the cursor's place, which must match where the first key
  // shows it: (2, 2) on a 5x5 board. From there the first tile, (0, 0), takes two Downs and two
  // Lefts.
  int ci = rows / 2, cj = cols / 2;
  // Both loops stop as soon as the level is passed, for the remaining tiles no longer need a turn
  // and would not take one.
  for (int i = 0; i < rows && !s.c().isPassed; ++i)
    for (int j = 0; j < cols && !s.c().isPassed; ++j) {
      // The solver's directions lie row by row, so with 5 columns tile (1, 2) is at 1 * 5 + 2 = 7.
      const int want = solution->dirs[static_cast<std::size_t>(i * cols + j)];
      for (; ci < i; ++ci) s.g().key("Up");
      for (; ci > i; --ci) s.g().key("Down");
      for (; cj < j; ++cj) s.g().key("Right");
      for (; cj > j; --cj) s.g().key("Left");
      // Four quarter turns bring a tile back to where it started, so the limit of 4 ends the loop
      // even if the wanted direction is never met.
      for (int n = 0; n < 4 && s.model(i, j).direction() != want; ++n) {
        s.g().key("Space");
        s.g().wait(0.2);
      }
    }
  ASSERT_TRUE(s.c().isPassed);
  s.g().wait(1.2);
  s.g().key("Return");
  s.g().runFrames(2);
  EXPECT_EQ(GameParams::currentLevelOf(5), 2);
}

TEST(Controls, MenuKeyOpensTheMenuAndAPointerPressHidesTheCursor) {
  GameScreen s(kOneRow);
  s.g().key("Up");
  ASSERT_TRUE(s.obj("cursor").activeSelf());
  s.tapEmpty();
  EXPECT_FALSE(s.obj("cursor").activeSelf());
  s.g().key("M");
  EXPECT_TRUE(s.obj("menuDialog").activeSelf());
  // Over the dialog the arrows move the focus ring, not the cursor.
  s.g().key("Down");
  EXPECT_FALSE(s.obj("cursor").activeSelf());
  EXPECT_TRUE(s.obj("focusRing").activeSelf());
  s.g().key("Escape");
  s.g().wait(0.4);
  EXPECT_FALSE(s.obj("menuDialog").activeSelf());
}

TEST(Controls, TheDumpShowsTheLockMarksTheCursorAndTheFocusRing) {
  GameScreen s(kOneRow);
  s.g().tap("tiles[0,1]", PointerButton::Middle);
  s.g().key("Up");
  auto visible = [&](const std::string& name) {
    int n = 0;
    // The dump is kept in a variable because the loop refers into it; looping over a member of a
    // temporary would leave the reference dangling.
    const auto dump = s.g().dump();
    for (const auto& o : dump["objects"])
      if (o["name"] == name && o["visible"] == true) ++n;
    return n;
  };
  EXPECT_EQ(visible("lock"), 1);
  EXPECT_EQ(visible("cursor"), 1);
  EXPECT_EQ(visible("focusRing"), 0);
  s.g().key("Tab");
  EXPECT_EQ(visible("focusRing"), 1);
  EXPECT_EQ(visible("cursor"), 0);  // one keyboard mark at a time
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

using namespace bm::testing;

// Starts the game screen again, as a new visit does, after a setting was switched.
void revisit(GameScreen& s) {
  // Loading the scene builds its objects anew, so references taken earlier must be fetched again.
  // Tests set a preference first and call this afterwards, since it is the new visit that takes it
  // up.
  s.g().engine().loadScene(kGameScene);
  s.g().runFrames(2);
}

// The button changes the current visit and writes nothing to the preferences, as the missing key
// shows. Taps then run 0, 3, 2 instead of 0, 1, 2, solving the row in the same two moves.
TEST(Controls, TheTurnModeMakesATapTurnAnticlockwiseAndSwitchingIsNoMove) {
  GameScreen s(kOneRow);
  SpriteCatalog& art = s.g().engine().sprites();
  EXPECT_FALSE(s.c().turnAnticlockwise);  // a fresh install turns clockwise
  EXPECT_EQ(s.obj("turnModeBt").sprite()->sprite, art.get("btn_turn_mode_cw"));
  s.g().tap("turnModeBt");
  EXPECT_TRUE(s.c().turnAnticlockwise);
  EXPECT_EQ(s.obj("turnModeBt").sprite()->sprite, art.get("btn_turn_mode_ac"));
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 0");
  EXPECT_FALSE(s.obj("undoBt").activeSelf());
  EXPECT_FALSE(s.g().prefs().hasKey(PlayPreferences::keyOf(PlayPreference::AnticlockwiseTaps)));

  s.turn("tiles[0,2]");
  EXPECT_EQ(s.model(0, 2).direction(), 3);
  s.turn("tiles[0,2]");
  ASSERT_TRUE(s.c().isPassed);  // at par: two turns either way
  EXPECT_EQ(s.c().earnedStars, 3);
  EXPECT_FALSE(s.obj("turnModeBt").activeSelf());  // gone with the other controls

  // The setting makes every visit start anticlockwise; the toggle still switches back.
  PlayPreferences::set(PlayPreference::AnticlockwiseTaps, true);
  revisit(s);
  EXPECT_TRUE(s.c().turnAnticlockwise);
  EXPECT_EQ(s.obj("turnModeBt").sprite()->sprite, art.get("btn_turn_mode_ac"));
  s.g().tap("turnModeBt");
  s.turn("tiles[0,2]");
  EXPECT_EQ(s.model(0, 2).direction(), 1);
}

// The taps come 0.05 s apart, sooner than a turn takes. With quick taps off, those that meet a
// running turn are refused, so fewer than 40 count; with them on, each ends the running turn and
// starts its own. The undo keys follow the same rule.
TEST(Controls, QuickTapsCountEveryTapAndUndoDuringARunningTurn) {
  struct Case {
    bool quick;
    bool allCounted;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.quick);
    GameScreen s(kOneRow);
    PlayPreferences::set(PlayPreference::QuickTaps, c.quick);
    revisit(s);
    for (int k = 0; k < 40; ++k) {
      s.g().tap("tiles[0,1]");  // the straight: it never solves the row
      s.g().wait(0.05);
    }
    s.g().wait(0.25);
    EXPECT_EQ(s.c().moveCount == 40, c.allCounted) << s.c().moveCount;
    EXPECT_EQ(timesPlayed(s.g().calls(), "click"), s.c().moveCount);
    // A straight alternates between the directions 0 and 1, so 40 counted turns leave it at 40 % 2
    // = 0.
    EXPECT_EQ(s.model(0, 1).direction(), s.c().moveCount % 2);
    EXPECT_FALSE(s.c().isRotating);
    // The picture ends where the model is.
    EXPECT_EQ(s.obj("tiles[0,1]").transform().localRotation(), -90.0f * static_cast<float>(s.model(0, 1).direction()));

    const int turns = s.c().moveCount;
    for (int k = 0; k < turns; ++k) {
      s.g().key("U");
      s.g().wait(0.05);
    }
    s.g().wait(0.25);
    EXPECT_EQ(s.c().moveCount == 0, c.allCounted) << s.c().moveCount;
  }
}

// The second tap ends the first turn and takes the end from 1 to 2, but a level is passed when the
// turn finishes, not when it starts. The third tap finishes it, and by then the pipe takes no more
// turns.
TEST(Controls, AQuickTapEndsTheTurnThatSolvesAndTurnsNothingMore) {
  GameScreen s(kOneRow);
  PlayPreferences::set(PlayPreference::QuickTaps, true);
  revisit(s);
  s.g().tap("tiles[0,2]");
  s.g().wait(0.05);
  s.g().tap("tiles[0,2]");
  EXPECT_FALSE(s.c().isPassed);  // the second turn still runs
  s.g().wait(0.05);
  s.g().tap("tiles[0,1]");  // ends the solving turn: the level is solved, the tap is no move
  EXPECT_TRUE(s.c().isPassed);
  EXPECT_EQ(s.c().moveCount, 2);
  EXPECT_EQ(s.c().earnedStars, 3);
  EXPECT_EQ(s.model(0, 1).direction(), 0);
  EXPECT_FALSE(s.c().transition.changing());  // nor a "continue": the sequence plays
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

using namespace bm::testing;

// Unlike lockShown, this returns the mark whether or not it can be seen, and throws when there is
// none, so callers can use the reference without a check.
SceneObject& lockOf(GameScreen& s, const std::string& tile) {
  for (Transform* child : s.obj(tile).transform().children())
    if (child->object().name() == "lock") return child->object();
  throw std::runtime_error("no lock mark on " + tile);
}

TEST(Controls, ATapOnALockedTileShakesItsMarkWithTheLockSoundAndIsNoMove) {
  GameScreen s(kOneRow);
  s.g().tap("tiles[0,2]", PointerButton::Middle);
  SceneObject& mark = lockOf(s, "tiles[0,2]");
  const Vec3 rest = mark.transform().worldPosition();
  s.g().tap("tiles[0,2]");
  s.g().runFrames(3);
  EXPECT_NE(mark.transform().worldPosition().x, rest.x);  // on its way sideways
  EXPECT_EQ(mark.transform().worldPosition().y, rest.y);
  // One sound comes from locking and one from the refused tap.
  EXPECT_EQ(timesPlayed(s.g().calls(), "lock"), 2);
  EXPECT_EQ(timesPlayed(s.g().calls(), "click"), 0);
  s.g().wait(GameController::kLockShakeSeconds + 0.05);
  // Exact equality asks that the shake puts the mark back on its old position, not merely near it.
  EXPECT_EQ(mark.transform().worldPosition(), rest);
  EXPECT_EQ(s.c().moveCount, 0);
  EXPECT_EQ(s.model(0, 2).direction(), 0);
}

TEST(Controls, TheLockMarkIsAtLeastAThirdOfItsTile) {
  for (int n : {5, 9}) {
    SCOPED_TRACE(n);
    GameScreen s(squareLevel(n));
    s.g().tap("tiles[0,1]", PointerButton::Middle);
    SceneObject& mark = lockOf(s, "tiles[0,1]");
    // lossyScale includes the scale of the tile the mark hangs from, so side and pitch are both in
    // world units.
    const float side = mark.sprite()->sprite->width * mark.transform().lossyScale().x;
    const float pitch = s.c().cellPosition(0, 1).x - s.c().cellPosition(0, 0).x;
    EXPECT_GE(side, pitch / 3) << side << " of " << pitch;
  }
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

using namespace bm::testing;

// A call without op or ms gets a default from value() and so is not counted. The lock and the
// solve are told apart by their length alone, so the two lengths have to differ.
int vibrations(GameScreen& s, int ms) {
  int n = 0;
  for (const auto& call : s.g().calls())
    if (call.value("op", "") == "vibrate" && call.value("ms", 0) == ms) ++n;
  return n;
}

TEST(Controls, HapticsVibrateOnALockAndOnASolveOnlyWhenSwitchedOn) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameScreen s(kOneRow);
    PlayPreferences::set(PlayPreference::Haptics, on);
    revisit(s);
    s.g().tap("tiles[0,1]", PointerButton::Middle);  // locks
    s.g().tap("tiles[0,1]");                         // refused
    s.g().tap("tiles[0,1]", PointerButton::Middle);  // unlocks
    EXPECT_EQ(vibrations(s, Haptics::kLockMilliseconds), on ? 3 : 0);
    s.solveOneRow();
    ASSERT_TRUE(s.c().isPassed);
    EXPECT_EQ(vibrations(s, Haptics::kSolveMilliseconds), on ? 1 : 0);
  }
}

}  // namespace
}  // namespace bm

// A visit to a level without a screen: turns, undo, redo, locks, the solved board and the
// saved text.
#include "puzzle/play_session.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/game_factory.h"

namespace bm {
namespace {

// One row: house opening right, a straight pipe, an end tile facing away (cell 2). Two
// clockwise turns of the end tile, or two anticlockwise ones, solve it.
constexpr const char* kRow = "1,3,110,600,1000";
// The same row with an empty cell after the end tile (cell 3).
constexpr const char* kRowWithGap = "1,4,110,600,1000";

GameModel board(const char* text) { return *GameFactory::initGameModelFromString(text); }

std::int32_t dir(const PlaySession& s, int cell) { return s.board().tile(0, cell)->direction(); }

TEST(PlaySession, TurnUndoAndRedoWalkTheHistoryAndANewTurnClearsRedo) {
  PlaySession s(board(kRow));
  EXPECT_FALSE(s.canUndo());
  EXPECT_EQ(s.turn(1, Turning::Clockwise), (Move{1, 0, 1, Turning::Clockwise}));
  EXPECT_EQ(s.board().tile(0, 1)->status(), 1);  // statuses wait for the scan
  s.scan(nullptr);
  EXPECT_EQ(s.board().tile(0, 1)->status(), 0);  // the pipe left the flow
  EXPECT_EQ(s.turn(2, Turning::Anticlockwise), (Move{2, 0, 3, Turning::Anticlockwise}));
  EXPECT_EQ(s.moveCount(), 2);

  EXPECT_EQ(s.undo(), (Move{2, 0, 3, Turning::Anticlockwise}));
  EXPECT_EQ(s.undo(), (Move{1, 0, 1, Turning::Clockwise}));
  EXPECT_EQ(s.undo(), std::nullopt);
  EXPECT_EQ(s.moveCount(), 0);
  EXPECT_EQ(dir(s, 1), 0);
  s.scan(nullptr);
  EXPECT_EQ(s.board().tile(0, 1)->status(), 1);  // joined to the house again

  EXPECT_EQ(s.redo(), (Move{1, 0, 1, Turning::Clockwise}));
  EXPECT_EQ(dir(s, 1), 1);
  EXPECT_EQ(s.moveCount(), 1);
  EXPECT_TRUE(s.canRedo());
  s.turn(0, Turning::Clockwise);  // a new turn: the undone one cannot come back
  EXPECT_FALSE(s.canRedo());
  EXPECT_EQ(s.redo(), std::nullopt);
  EXPECT_EQ(s.moveCount(), 2);
}

TEST(PlaySession, ASolvedBoardRefusesEveryChange) {
  for (Turning way : {Turning::Clockwise, Turning::Anticlockwise}) {
    PlaySession s(board(kRow));
    s.turn(2, way);
    s.undo();
    s.redo();
    EXPECT_FALSE(s.solved());
    s.turn(2, way);
    ASSERT_TRUE(s.solved());
    EXPECT_EQ(dir(s, 2), 2);
    EXPECT_FALSE(s.turn(1, way));
    EXPECT_FALSE(s.undo());
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.toggleLock(1));
    EXPECT_EQ(s.moveCount(), 2);
  }
  EXPECT_TRUE(PlaySession(board("1,2,110,1002")).solved());  // a level may start solved
}

TEST(PlaySession, ALockedTileRefusesTurnsButNotUndoOrRedo) {
  PlaySession s(board(kRowWithGap));
  EXPECT_FALSE(s.toggleLock(3));  // the empty cell
  EXPECT_FALSE(s.turn(3, Turning::Clockwise));
  EXPECT_FALSE(s.toggleLock(9));

  s.turn(2, Turning::Clockwise);
  ASSERT_TRUE(s.toggleLock(2));
  EXPECT_TRUE(s.locked(2));
  EXPECT_FALSE(s.turn(2, Turning::Clockwise));
  EXPECT_FALSE(s.turn(2, Turning::Anticlockwise));
  EXPECT_EQ(s.moveCount(), 1);  // locking is no move
  EXPECT_TRUE(s.undo());
  EXPECT_EQ(dir(s, 2), 0);
  EXPECT_TRUE(s.redo());
  EXPECT_TRUE(s.locked(2));
  s.toggleLock(2);
  EXPECT_TRUE(s.turn(2, Turning::Clockwise));
}

TEST(PlaySession, ATapOnATileThatCannotTurnIsAMoveButNoTurn) {
  // The row, then a blank tile (cell 3) and a cross pipe (cell 4).
  for (int cell : {3, 4}) {
    SCOPED_TRACE(cell);
    PlaySession s(board("1,5,110,600,1000,0,900"));
    s.turn(1, Turning::Clockwise);
    s.undo();  // something to redo, which the stray tap must leave
    EXPECT_EQ(s.turn(cell, Turning::Clockwise), (Move{cell, 0, 0, Turning::Clockwise}));
    EXPECT_EQ(s.moveCount(), 1);
    EXPECT_EQ(s.turnCount(), 0);
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(s.canRedo());
    EXPECT_EQ(s.undo(), std::nullopt);

    const std::string text = s.save();
    EXPECT_EQ(text.substr(text.size() - 4), " t=1");
    auto back = PlaySession::restore(board("1,5,110,600,1000,0,900"), text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->moveCount(), 1);
    EXPECT_EQ(back->turnCount(), 0);
    for (const char* bad : {" t=0", " t=x", " u=1"})
      EXPECT_FALSE(PlaySession::restore(board("1,5,110,600,1000,0,900"), text.substr(0, text.size() - 4) + bad))
          << bad;
  }
}

TEST(PlaySession, TheSavedTextBringsBackTheBoardTheLocksAndBothStacks) {
  PlaySession s(board(kRowWithGap));
  s.turn(1, Turning::Clockwise);
  s.turn(2, Turning::Anticlockwise);
  s.turn(0, Turning::Clockwise);
  s.undo();
  s.toggleLock(1);
  const std::string text = s.save();
  EXPECT_EQ(text, "1 " + text.substr(2, 8) + " d=0,1,3, l=1 u=1:0:1:c,2:0:3:a r=0:0:1:c");

  auto back = PlaySession::restore(board(kRowWithGap), text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->save(), text);
  EXPECT_EQ(back->moveCount(), 2);
  EXPECT_TRUE(back->locked(1));
  EXPECT_EQ(back->board().tile(0, 1)->status(), 0);  // scanned as restored
  EXPECT_EQ(back->redo(), (Move{0, 0, 1, Turning::Clockwise}));
  EXPECT_EQ(back->undo(), (Move{0, 0, 1, Turning::Clockwise}));
  EXPECT_EQ(back->undo(), (Move{2, 0, 3, Turning::Anticlockwise}));
  EXPECT_EQ(back->undo(), (Move{1, 0, 1, Turning::Clockwise}));
  back->turn(2, Turning::Anticlockwise);
  back->turn(2, Turning::Anticlockwise);
  EXPECT_TRUE(back->solved());
}

TEST(PlaySession, ADamagedOrForeignTextRestoresNothing) {
  const std::string good = PlaySession(board(kRowWithGap)).save();
  const std::string head = "1 " + good.substr(2, 8) + " ";
  const std::string cases[] = {
      "",
      good.substr(0, good.size() - 3),                 // cut short
      "2" + good.substr(1),                            // another version
      PlaySession(board("1,4,110,600,1010")).save(),   // another level
      head + "d=0,0, l= u= r=",                        // a cell missing
      head + "d=0,0,0,0 l= u= r=",                     // a direction in the empty cell
      head + "d=0,x,0, l= u= r=",
      head + "d=0,0,0, l=3 u= r=",                     // a lock on the empty cell
      head + "d=0,0,0, l= u=2:0:1:z r=",
      head + "d=0,0,0, l= u= r=7:0:1:c",               // off the board
      head + "d=0,0,0, l= u=2:0:1 r=",
      head + "d=0,0,0,  l= u= r=",
  };
  for (const std::string& text : cases) EXPECT_FALSE(PlaySession::restore(board(kRowWithGap), text)) << text;
  EXPECT_EQ(good, head + "d=0,0,0, l= u= r=");
  EXPECT_TRUE(PlaySession::restore(board(kRowWithGap), good));
}

}  // namespace
}  // namespace bm

#pragma once
// One visit to a level, as rules without a screen: the board, the move count, the undo and
// redo stacks, the locks and whether the flow reaches every end tile. Cells are indexed
// row-major (i * col + j). The screen owns one, asks it to act and animates what it did.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/flow_scan.h"
#include "puzzle/game_model.h"

namespace bm {

enum class Turning : std::uint8_t { Clockwise, Anticlockwise };

// One turn of one tile: its direction before and after.
struct Move {
  std::int32_t cell = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  Turning turning = Turning::Clockwise;
  bool operator==(const Move&) const = default;
};

class PlaySession {
 public:
  PlaySession() = default;
  // Starts on the level's board as it is and scans it once (a board may come solved).
  explicit PlaySession(GameModel board);

  // The board itself: the screen's tile views point into it and the flow scan writes its
  // statuses. Directions change only through the session.
  GameModel& board() { return board_; }
  const GameModel& board() const { return board_; }
  // The taps the move label counts: every turn on the undo stack and every tap on a tile
  // that cannot turn (a blank, a cross). An undo takes one move back.
  std::int32_t moveCount() const { return turnCount() + strayTaps_; }
  // The turns that changed the board, which the stars are earned by.
  std::int32_t turnCount() const { return static_cast<std::int32_t>(undo_.size()); }
  bool solved() const { return solved_; }
  bool locked(std::int32_t cell) const;
  bool canUndo() const { return !solved_ && !undo_.empty(); }
  bool canRedo() const { return !solved_ && !redo_.empty(); }

  // A quarter turn of the cell's tile, one move; clears what could be redone. None for an
  // empty cell, a locked tile or a solved board. A tile that cannot turn (a blank, a cross)
  // gives a move from and to the same direction: counted as a move, yet no turn, so it
  // stays out of the history and leaves redo as it was.
  std::optional<Move> turn(std::int32_t cell, Turning turning);
  // Takes the last move back (one move less); locks hold against turns, not against undo
  // and redo. None when there is nothing to undo or the board is solved.
  std::optional<Move> undo();
  // Takes the last undone move again (one move more).
  std::optional<Move> redo();
  // Locking is no move. False for an empty cell or a solved board.
  bool toggleLock(std::int32_t cell);

  // Scans the flow again over the board as it stands, setting the tiles' statuses and
  // telling the listener (if any) of every status set and of a solved board. turn, undo
  // and redo leave the statuses to it; solved() follows every change at once.
  void scan(FlowListener* listener);
  const FlowScan& flow() const { return flow_; }

  // The visit as a short text that restore() reads back on the same level:
  // "1 <check of the level's board> d=<direction of every cell> l=<locked cells>
  //  u=<undo stack> r=<redo stack>[ t=<stray taps>]", a move written cell:from:to:c (or a,
  //  anticlockwise); the stray taps are written only when there are some.
  std::string save() const;
  // None when the text is damaged, of another version or of another level.
  static std::optional<PlaySession> restore(GameModel level, std::string_view text);

 private:
  bool holdsTile(std::int32_t cell) const;
  // Undo and redo: the last move of `from` goes onto `onto`, its tile set to the direction
  // that `side` of the move names.
  std::optional<Move> replay(std::vector<Move>& from, std::vector<Move>& onto, std::int32_t Move::*side);
  void setDirection(std::int32_t cell, std::int32_t direction);

  GameModel board_;
  std::uint32_t levelCheck_ = 0;  // of the board as the level gave it
  FlowScan flow_;
  std::vector<Move> undo_;
  std::vector<Move> redo_;
  std::vector<bool> locks_;
  std::int32_t strayTaps_ = 0;  // taps on tiles that cannot turn
  bool solved_ = false;
};

}  // namespace bm

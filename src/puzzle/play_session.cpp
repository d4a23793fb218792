/*
 * Holds one visit to a level: the board, its locks, two stacks of moves and whether the flow
 * reaches every end tile. A turn, undo or redo changes one tile's direction and at once works out
 * the solved state on a copy, while scan() updates the real board's statuses and reports to a
 * listener. Once solved, turns, undo, redo and lock changes are refused. save() writes the visit
 * as one line of space-separated tokens, and restore() rebuilds it on a fresh copy of the same
 * level, giving nothing if any token does not fit.
 */
#include "puzzle/play_session.h"

#include <charconv>
#include <cstdio>
#include <tuple>

namespace bm {

namespace {

constexpr std::string_view kVersion = "1";

// FNV-1a of the board's text: tells a saved visit's level from another one.
std::uint32_t checkOf(const GameModel& board) {
  std::uint32_t h = 2166136261u;
  for (const char c : board.toString()) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// Empty items are kept, so "1,,2" gives three, which lets a position in the list stand for a cell.
// Empty text gives no items rather than one empty one, so "l=" reads as no locks. The views point
// into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(sep, at);
    out.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return out;
    at = end + 1;
  }
}

// The whole text must be used up: "12x", a leading space, a plus sign and a value beyond 32 bits
// all give none.
std::optional<std::int32_t> number(std::string_view text) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// "name=a,b,c" -> the items, when the token carries that name.
std::optional<std::vector<std::string_view>> listNamed(std::string_view token, std::string_view name) {
  if (token.size() <= name.size() || token.substr(0, name.size()) != name || token[name.size()] != '=')
    return std::nullopt;
  return split(token.substr(name.size() + 1), ',');
}

// Oldest move first, as cell:from:to:way; a clockwise turn of cell 7 from 0 to 1 is "7:0:1:c".
std::string movesText(const std::vector<Move>& moves) {
  std::string out;
  for (const Move& m : moves) {
    if (!out.empty()) out += ',';
    out += std::to_string(m.cell) + ':' + std::to_string(m.from) + ':' + std::to_string(m.to) + ':' +
           (m.turning == Turning::Clockwise ? 'c' : 'a');
  }
  return out;
}

}  // namespace

// The check is taken before any turn, so it identifies the level as handed in and stays the same
// however far play has gone. The scan makes solved_ right from the start.
PlaySession::PlaySession(GameModel board)
    : board_(std::move(board)), levelCheck_(checkOf(board_)), locks_(static_cast<std::size_t>(board_.cellCount())) {
  scan(nullptr);
}

bool PlaySession::holdsTile(std::int32_t cell) const {
  return cell >= 0 && cell < board_.cellCount() && board_.tileModels()[static_cast<std::size_t>(cell)].has_value();
}

bool PlaySession::locked(std::int32_t cell) const {
  return holdsTile(cell) && locks_[static_cast<std::size_t>(cell)];
}

// The cell must hold a tile; the callers here check that or take the cell from a recorded move.
void PlaySession::setDirection(std::int32_t cell, std::int32_t direction) {
  board_.tileModels()[static_cast<std::size_t>(cell)]->setDirection(direction);
  // Judged on a copy: the board's statuses are what the last scan() showed, and the screen
  // scans only once the turn's animation has ended.
  GameModel scratch = board_;
  FlowScan check;
  check.initGraphs(scratch);
  check.scanGraph(scratch);
  // Set before the screen's own scan, so further input is refused while the last turn is still
  // being animated.
  solved_ = check.solved();
}

std::optional<Move> PlaySession::turn(std::int32_t cell, Turning turning) {
  if (solved_ || !holdsTile(cell) || locked(cell)) return std::nullopt;
  // Turned on a copy, so the board changes only through setDirection(), which also updates
  // solved_.
  TileModel tile = *board_.tileModels()[static_cast<std::size_t>(cell)];
  const std::int32_t from = tile.direction();
  if (turning == Turning::Clockwise)
    tile.rotate();
  else
    tile.rotateBack();
  const Move move{cell, from, tile.direction(), turning};
  // A tile that looks the same after turning leaves both stacks alone, so the tap costs no redo
  // steps; it is only counted.
  if (move.to == move.from) {
    ++strayTaps_;
    return move;
  }
  undo_.push_back(move);
  // A new turn starts another line of play, to which the undone moves no longer belong.
  redo_.clear();
  setDirection(cell, move.to);
  return move;
}

std::optional<Move> PlaySession::undo() { return replay(undo_, redo_, &Move::from); }

std::optional<Move> PlaySession::redo() { return replay(redo_, undo_, &Move::to); }

// Moves the latest entry from one stack to the other unchanged and applies one of its ends. For a
// move from 0 to 1, undo sets 0 and redo sets 1 again. Locks are not consulted.
std::optional<Move> PlaySession::replay(std::vector<Move>& from, std::vector<Move>& onto, std::int32_t Move::*side) {
  if (solved_ || from.empty()) return std::nullopt;
  const Move move = from.back();
  from.pop_back();
  onto.push_back(move);
  setDirection(move.cell, move.*side);
  return move;
}

bool PlaySession::toggleLock(std::int32_t cell) {
  if (solved_ || !holdsTile(cell)) return false;
  locks_[static_cast<std::size_t>(cell)] = !locks_[static_cast<std::size_t>(cell)];
  return true;
}

void PlaySession::scan(FlowListener* listener) {
  // The listener is attached for this one scan only, so no pointer to it is kept after the call.
  flow_.setListener(listener);
  flow_.initGraphs(board_);
  flow_.scanGraph(board_);
  flow_.setListener(nullptr);
  solved_ = flow_.solved();
}

std::string PlaySession::save() const {
  char check[9];
  std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(levelCheck_));
  // Every cell's direction (nothing for an empty cell), then the locked cells.
  std::string dirs, locks;
  for (std::int32_t cell = 0; cell < board_.cellCount(); ++cell) {
    // The comma is written before an empty cell is skipped, so directions 1 and 2 around an empty
    // cell become "1,,2" and every item keeps its cell's index.
    if (cell > 0) dirs += ',';
    if (!holdsTile(cell)) continue;
    dirs += std::to_string(board_.tileModels()[static_cast<std::size_t>(cell)]->direction());
    if (locks_[static_cast<std::size_t>(cell)]) locks += (locks.empty() ? "" : ",") + std::to_string(cell);
  }
  std::string text = std::string(kVersion) + ' ' + check + " d=" + dirs + " l=" + locks +
                     " u=" + movesText(undo_) + " r=" + movesText(redo_);
  // Written only when there is something to count, so a save has six tokens or seven.
  if (strayTaps_ > 0) text += " t=" + std::to_string(strayTaps_);
  return text;
}

std::optional<PlaySession> PlaySession::restore(GameModel level, std::string_view text) {
  const std::vector<std::string_view> tokens = split(text, ' ');
  if ((tokens.size() != 6 && tokens.size() != 7) || tokens[0] != kVersion) return std::nullopt;
  PlaySession s(std::move(level));
  char check[9];
  std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(s.levelCheck_));
  // A save from another level is refused before its directions are read, as they would mean
  // nothing on this board.
  if (tokens[1] != check) return std::nullopt;

  const auto dirs = listNamed(tokens[2], "d");
  if (!dirs || static_cast<std::int32_t>(dirs->size()) != s.board_.cellCount()) return std::nullopt;
  for (std::int32_t cell = 0; cell < s.board_.cellCount(); ++cell) {
    const std::string_view d = (*dirs)[static_cast<std::size_t>(cell)];
    if (!s.holdsTile(cell)) {
      if (!d.empty()) return std::nullopt;
      continue;
    }
    const auto v = number(d);
    if (!v) return std::nullopt;
    // Set on the tile itself, not through the session's setDirection(), which would copy and scan
    // the board for every cell; the one scan at the end is enough.
    s.board_.tileModels()[static_cast<std::size_t>(cell)]->setDirection(*v);
  }

  const auto locks = listNamed(tokens[3], "l");
  if (!locks) return std::nullopt;
  for (std::string_view item : *locks) {
    const auto cell = number(item);
    if (!cell || !s.holdsTile(*cell)) return std::nullopt;
    s.locks_[static_cast<std::size_t>(*cell)] = true;
  }

  // Items are pushed in saved order, so the latest move is again at the back, where replay() takes
  // it.
  for (auto [index, name, stack] : {std::tuple{4, "u", &s.undo_}, std::tuple{5, "r", &s.redo_}}) {
    const auto moves = listNamed(tokens[static_cast<std::size_t>(index)], name);
    if (!moves) return std::nullopt;
    for (std::string_view item : *moves) {
      const std::vector<std::string_view> parts = split(item, ':');
      if (parts.size() != 4 || (parts[3] != "c" && parts[3] != "a")) return std::nullopt;
      const auto cell = number(parts[0]), from = number(parts[1]), to = number(parts[2]);
      if (!cell || !from || !to || !s.holdsTile(*cell)) return std::nullopt;
      stack->push_back({*cell, *from, *to, parts[3] == "c" ? Turning::Clockwise : Turning::Anticlockwise});
    }
  }
  if (tokens.size() == 7) {
    const std::string_view t = tokens[6];
    const auto taps = t.substr(0, 2) == "t=" ? number(t.substr(2)) : std::nullopt;
    // Zero is refused because save() leaves the token out in that case.
    if (!taps || *taps < 1) return std::nullopt;
    s.strayTaps_ = *taps;
  }
  // The constructor's scan saw the level's starting directions, so statuses and solved_ must be
  // worked out again from the restored ones.
  s.scan(nullptr);
  return s;
}

}  // namespace bm

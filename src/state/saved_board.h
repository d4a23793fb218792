#pragma once
// The board in progress kept across a closed or reloaded game: one visit's saved text
// (PlaySession::save), stored when the game goes out of sight on an unsolved level and
// read back when that level opens again. A visit is named "pack 7 level 12" or
// "daily 2026-12-21"; only the named visit reads or forgets the stored board. The time
// spent on the level so far goes with it, so that a resumed level's timer goes on from there.
#include <optional>
#include <string>

namespace bm {

class SavedBoard {
 public:
  static inline const std::string KEY = "com.ottervane.brindlemoor.board";

  // The stored board's text when it is of that visit.
  static std::optional<std::string> of(const std::string& visit);
  // The seconds stored with that visit's board; 0 for a board stored without them.
  static double secondsOf(const std::string& visit);
  // Stores it (replacing any other) and flushes.
  static void save(const std::string& visit, const std::string& board, double seconds = 0);
  // Removes the stored board when it is of that visit.
  static void forget(const std::string& visit);
};

}  // namespace bm

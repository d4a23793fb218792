#pragma once
// The board in progress kept across a closed or reloaded game: one visit's saved text
// (PlaySession::save), stored when the game goes out of sight on an unsolved level and
// read back when that level opens again. A visit is named "pack 7 level 12" or
// "daily 2026-12-21"; only the named visit reads or forgets the stored board.
#include <optional>
#include <string>

namespace bm {

class SavedBoard {
 public:
  static inline const std::string KEY = "com.ottervane.brindlemoor.board";

  // The stored board's text when it is of that visit.
  static std::optional<std::string> of(const std::string& visit);
  // Stores it (replacing any other) and flushes.
  static void save(const std::string& visit, const std::string& board);
  // Removes the stored board when it is of that visit.
  static void forget(const std::string& visit);
};

}  // namespace bm

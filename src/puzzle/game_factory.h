#pragma once
// The five level lists and the parsers that turn their text into boards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/game_model.h"

namespace bm {

class GameFactory {
 public:
  // Boards larger than this are refused as malformed.
  static constexpr std::int32_t MAX_CELLS = 1024;

  static std::vector<std::string> gameStrings5x5;
  static std::vector<std::string> gameStrings6x6;
  static std::vector<std::string> gameStrings7x7;
  static std::vector<std::string> gameStrings8x8;
  static std::vector<std::string> gameStrings9x9;

  // The five level-list texts, in pack order 5 ... 9.
  static void init(std::string_view x5, std::string_view x6, std::string_view x7, std::string_view x8,
                   std::string_view x9);
  // Entries separated by single spaces, tabs or line feeds (empty entries kept,
  // carriage returns stay in their entry); entry 0 must be a 32-bit number,
  // otherwise the list is empty.
  static std::vector<std::string> initFromTextResource(std::string_view text);
  // Entry `level` of the pack's list (packs outside 6 ... 9 read pack 5); none
  // when the level number is outside the list or its string is malformed.
  static std::optional<GameModel> getGameModelByLevel(std::int32_t level, std::int32_t pack);
  // "row,col,code,code,..."; none unless row and col are positive, the board
  // holds at most MAX_CELLS cells, every part is a 32-bit integer and there
  // are no more codes than cells. Cells without a code stay empty.
  static std::optional<GameModel> initGameModelFromString(std::string_view str);

  // The list of a pack number (outside 6 ... 9: pack 5) and its level count
  // (entries after the leading number; 0 for an empty list).
  static const std::vector<std::string>& listOf(std::int32_t pack);
  static std::int32_t levelCount(std::int32_t pack);

  // Strict 32-bit decimal with an optional sign, after trimming white space.
  static std::optional<std::int32_t> parseInt32(std::string_view text);
  static std::string_view trim(std::string_view text);
};

}  // namespace bm

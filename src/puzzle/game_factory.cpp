/*
 * Turns level text into boards. init splits the five texts into static lists of strings, and a
 * lookup parses a single entry into a new GameModel each time it is asked. Until init has run the
 * lists are empty and no level is found. Malformed text shows up as an empty list or a missing
 * board.
 */
#include "puzzle/game_factory.h"

#include <charconv>

namespace bm {

std::vector<std::string> GameFactory::gameStrings5x5;
std::vector<std::string> GameFactory::gameStrings6x6;
std::vector<std::string> GameFactory::gameStrings7x7;
std::vector<std::string> GameFactory::gameStrings8x8;
std::vector<std::string> GameFactory::gameStrings9x9;

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::string_view GameFactory::trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::optional<std::int32_t> GameFactory::parseInt32(std::string_view text) {
  text = trim(text);
  // from_chars takes a minus sign but not a plus sign.
  if (!text.empty() && text.front() == '+') {
    // Without the plus, "+-5" would parse as -5, so a second sign is refused here.
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A number outside 32 bits sets ec, while "12x" leaves ptr at the x; both count as failures.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void GameFactory::init(std::string_view x5, std::string_view x6, std::string_view x7, std::string_view x8,
                       std::string_view x9) {
  gameStrings5x5 = initFromTextResource(x5);
  gameStrings6x6 = initFromTextResource(x6);
  gameStrings7x7 = initFromTextResource(x7);
  gameStrings8x8 = initFromTextResource(x8);
  gameStrings9x9 = initFromTextResource(x9);
}

std::vector<std::string> GameFactory::initFromTextResource(std::string_view text) {
  text = trim(text);
  std::vector<std::string> entries;
  std::size_t start = 0;
  // The loop runs one step past the last character so that the final entry is closed without a
  // separator after it. An entry's position is its level number, so dropping an empty one would
  // renumber those behind it.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k == text.size() || text[k] == ' ' || text[k] == '\t' || text[k] == '\n') {
      entries.emplace_back(text.substr(start, k - start));
      start = k + 1;
    }
  }
  // Even empty text has produced one empty entry, so front() is valid. The leading number is not
  // compared with how many entries follow.
  if (!parseInt32(entries.front())) return {};
  return entries;
}

const std::vector<std::string>& GameFactory::listOf(std::int32_t pack) {
  switch (pack) {
    case 6: return gameStrings6x6;
    case 7: return gameStrings7x7;
    case 8: return gameStrings8x8;
    case 9: return gameStrings9x9;
    default: return gameStrings5x5;
  }
}

std::int32_t GameFactory::levelCount(std::int32_t pack) {
  const auto& list = listOf(pack);
  return list.empty() ? 0 : static_cast<std::int32_t>(list.size()) - 1;
}

std::optional<GameModel> GameFactory::getGameModelByLevel(std::int32_t level, std::int32_t pack) {
  const auto& list = listOf(pack);
  // Level 0 passes this test, but its entry is the lone leading number, which the board parser
  // refuses for having fewer than two values.
  if (level < 0 || static_cast<std::size_t>(level) >= list.size()) return std::nullopt;
  return initGameModelFromString(list[static_cast<std::size_t>(level)]);
}

std::optional<GameModel> GameFactory::initGameModelFromString(std::string_view str) {
  str = trim(str);
  std::vector<std::int32_t> values;
  bool ok = true;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= str.size(); ++k) {
    if (k == str.size() || str[k] == ',') {
      // Every part is tried, even after one has failed.
      if (auto v = parseInt32(str.substr(start, k - start)))
        values.push_back(*v);
      else
        ok = false;
      start = k + 1;
    }
  }
  if (!ok || values.size() < 2) return std::nullopt;
  const std::int32_t row = values[0], col = values[1];
  // The product is taken in 64 bits: 65536 x 65536 would not fit in 32 and could slip under the
  // limit.
  if (row <= 0 || col <= 0 || static_cast<std::int64_t>(row) * col > MAX_CELLS) return std::nullopt;
  const std::size_t codes = values.size() - 2;
  if (codes > static_cast<std::size_t>(row) * static_cast<std::size_t>(col)) return std::nullopt;

  GameModel model(row, col);
  std::int32_t a = 0, b = 0;
  for (std::size_t k = 2; k < values.size(); ++k) {
    model.setTile(a, b, TileModel::fromCode(values[k]));
    // Codes fill the board row by row: in "2,3" followed by four codes, the fourth lands at (1,
    // 0). The count check above keeps a below row at each setTile.
    if (b + 1 == col) {
      ++a;
      b = 0;
    } else {
      ++b;
    }
  }
  return model;
}

}  // namespace bm

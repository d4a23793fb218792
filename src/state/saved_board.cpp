#include "state/saved_board.h"

#include <cstdlib>

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
// "<visit>\n<board>", then "\n<seconds>" when the level's time was kept
std::optional<std::string> storedFor(PreferenceStore& prefs, const std::string& visit) {
  if (!prefs.hasKey(SavedBoard::KEY)) return std::nullopt;
  const std::string text = prefs.getString(SavedBoard::KEY);
  const std::size_t cut = text.find('\n');
  if (cut == std::string::npos || text.compare(0, cut, visit) != 0 || cut != visit.size()) return std::nullopt;
  return text.substr(cut + 1);
}

std::string boardPart(const std::string& stored) { return stored.substr(0, stored.find('\n')); }
}  // namespace

std::optional<std::string> SavedBoard::of(const std::string& visit) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return std::nullopt;
  const std::optional<std::string> stored = storedFor(*prefs, visit);
  return stored ? std::optional<std::string>(boardPart(*stored)) : std::nullopt;
}

double SavedBoard::secondsOf(const std::string& visit) {
  PreferenceStore* prefs = services().prefs;
  const std::optional<std::string> stored = prefs ? storedFor(*prefs, visit) : std::nullopt;
  const std::size_t cut = stored ? stored->find('\n') : std::string::npos;
  if (cut == std::string::npos) return 0;
  char* end = nullptr;
  const double seconds = std::strtod(stored->c_str() + cut + 1, &end);
  // A day is far more than any level takes; a damaged or hostile figure counts as none.
  return (end && *end == '\0' && seconds >= 0 && seconds <= 86400) ? seconds : 0;
}

void SavedBoard::save(const std::string& visit, const std::string& board, double seconds) {
  if (PreferenceStore* prefs = services().prefs) {
    std::string text = visit + "\n" + board;
    if (seconds > 0) text += "\n" + std::to_string(static_cast<long>(seconds));
    prefs->setString(KEY, text);
    prefs->flush();
  }
}

void SavedBoard::forget(const std::string& visit) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs || !storedFor(*prefs, visit)) return;
  prefs->setString(KEY, "");  // the store has no removal: an empty text holds no board
  prefs->flush();
}

}  // namespace bm

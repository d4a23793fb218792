#include "state/saved_board.h"

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
// "<visit>\n<board>"
std::optional<std::string> storedFor(PreferenceStore& prefs, const std::string& visit) {
  if (!prefs.hasKey(SavedBoard::KEY)) return std::nullopt;
  const std::string text = prefs.getString(SavedBoard::KEY);
  const std::size_t cut = text.find('\n');
  if (cut == std::string::npos || text.compare(0, cut, visit) != 0 || cut != visit.size()) return std::nullopt;
  return text.substr(cut + 1);
}
}  // namespace

std::optional<std::string> SavedBoard::of(const std::string& visit) {
  PreferenceStore* prefs = services().prefs;
  return prefs ? storedFor(*prefs, visit) : std::nullopt;
}

void SavedBoard::save(const std::string& visit, const std::string& board) {
  if (PreferenceStore* prefs = services().prefs) {
    prefs->setString(KEY, visit + "\n" + board);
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

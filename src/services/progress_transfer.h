#pragma once
// Progress that moves between devices without an account: every value the game stores,
// written as one versioned JSON text with a checksum (or the same text as a short code to
// paste), and read back only when it is whole, ours and of a version this game knows.
// An import keeps what it replaced, and which keys it added, as one backup, which the next
// "undo" import restores.
#include <map>
#include <string>
#include <vector>

#include "platform/preference_store.h"

namespace bm {

class ProgressTransfer {
 public:
  using Values = std::map<std::string, PreferenceStore::Value>;

  static constexpr int kVersion = 1;
  static inline const std::string FORMAT = "brindlemoor-progress";
  static inline const std::string CODE_PREFIX = "BMP1-";
  // Where the values an import replaced are kept (never exported itself).
  static inline const std::string BACKUP_KEY = "com.ottervane.brindlemoor.import_backup";
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr std::size_t kMaxValues = 4096;
  static constexpr std::size_t kMaxStringBytes = 64 * 1024;

  // The whole progress as a file's text, and the same as a code.
  static std::string exportText(const PreferenceStore& prefs);
  static std::string exportCode(const PreferenceStore& prefs);

  struct Parsed {
    Values values;
    std::string error;  // what a player reads when the text is refused; empty when it was taken
    bool ok() const { return error.empty(); }
  };
  // A file's text or a pasted code.
  static Parsed parse(const std::string& text);

  // What an import of `values` would change, a line each ("levels 5x5: 12 → 140").
  static std::vector<std::string> describeChanges(const PreferenceStore& prefs, const Values& values);

  // Replaces the stored values with `values` (keys the text does not hold stay), keeping what
  // was there, and which keys were not, as the backup, and flushes.
  static void apply(PreferenceStore& prefs, const Values& values);
  // Puts back what the last import replaced and removes the keys it added (and the backup);
  // false when there is no backup.
  static bool undoLastImport(PreferenceStore& prefs);

  // The checksum written beside a text's values (over the values as JSON writes them).
  static std::string checksum(const std::string& valuesJson);

  // One of the game's own keys.
  static bool isGameKey(const std::string& key);
};

}  // namespace bm

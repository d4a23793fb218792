#pragma once
// The browser's preference store, directly on IndexedDB: the values live in memory, and each
// key is one entry of the database. A flush writes only the keys that changed since the last
// one, in one readwrite transaction that is issued and committed before flush returns, so a
// page closed right after a flush keeps it, and a second tab's keys are never overwritten with
// this tab's older copies. A removed key is deleted from the database in the same flush (null in
// the changes). Each flush is also posted to the other tabs (BroadcastChannel), which take the new
// values, and the removals, into memory unless they hold an unsaved change of the same key; so
// no other tab keeps showing, or later writes back, a key removed here.
// Smaller than SQLite on IDBFS by the whole of SQLite.
//
// Stored values are checked one by one: an entry that is not a 32-bit integer or a text is set
// aside under a dated key ("values.broken-<UTC time>") and the rest are kept; the single record
// of earlier versions is taken over the same way. A read that fails leaves what is stored
// untouched: the game goes on in memory, as it does without IndexedDB (some private modes).
// Each case is told in one log line.
#include <functional>
#include <set>
#include <string>

#include "platform/preference_store.h"

namespace bm {

// Waits for the page's database to be open and its entries read (early_storage.js begins both
// while the code compiles), then calls `ready` (once, also when the browser keeps no data).
void loadIndexedDbPreferences(void (*ready)());

class IndexedDbPreferenceStore final : public HeldPreferenceStore {
 public:
  using LogFn = std::function<void(const std::string&)>;
  // Starts from the entries loadIndexedDbPreferences read.
  explicit IndexedDbPreferenceStore(LogFn log);
  ~IndexedDbPreferenceStore() override;

  void setInt(const std::string& key, std::int32_t value) override { set(key, value); }
  void setString(const std::string& key, const std::string& value) override { set(key, value); }
  void removeKey(const std::string& key) override;
  void flush() override;

  // Values another tab saved (a JSON object of key: value, null for a removed key), taken unless
  // this tab holds an unsaved change of the key.
  void takeOthersChanges(const std::string& json);

 private:
  void set(const std::string& key, Value value);

  LogFn log_;
  bool writable_ = false;     // the database opened and its entries were read
  std::set<std::string> dirty_;  // keys changed (or removed: missing from values_) since the last flush
};

}  // namespace bm

#pragma once
// The browser's preference store, directly on IndexedDB: the values live in memory and every
// flush writes them all, as one JSON record ({"key": 32-bit integer or string, ...}), in one
// readwrite transaction that is issued and committed before flush returns. A transaction is
// all or nothing, so the stored record is always one flush's whole state; a page closed right
// after a flush keeps it. Smaller than SQLite on IDBFS by the whole of SQLite.
//
// A record that does not read back (damaged, another format) is set aside under a dated key and
// the store starts empty; without IndexedDB (some private modes) it goes on in memory. Either
// case is told in one log line.
#include <functional>
#include <map>
#include <string>

#include "platform/preference_store.h"

namespace bm {

// Waits for the page's database to be open and its record read (early_storage.js begins both
// while the code compiles), then calls `ready` (once, also when the browser keeps no data).
void loadIndexedDbPreferences(void (*ready)());

class IndexedDbPreferenceStore final : public HeldPreferenceStore {
 public:
  using LogFn = std::function<void(const std::string&)>;
  // Starts from the record loadIndexedDbPreferences read.
  explicit IndexedDbPreferenceStore(LogFn log);

  void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  void flush() override;

 private:
  LogFn log_;
};

}  // namespace bm

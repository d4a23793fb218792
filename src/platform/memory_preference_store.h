#pragma once
// A preference store that lives in memory only: for tests and runs without a
// data folder. It records every write and flush in order, so tests can check
// what was stored when.
#include <map>
#include <string>
#include <vector>

#include "platform/preference_store.h"

namespace bm {

class MemoryPreferenceStore : public HeldPreferenceStore {
 public:
  void setInt(const std::string& key, std::int32_t value) override;
  void setString(const std::string& key, const std::string& value) override;
  void removeKey(const std::string& key) override;
  void flush() override;

  // Removes a key without a journal line (test setup).
  void erase(const std::string& key) { values_.erase(key); }
  // "set <key>" for each write, "remove <key>" for each removal and "flush" for each flush, in
  // call order.
  const std::vector<std::string>& journal() const { return journal_; }
  void clearJournal() { journal_.clear(); }
  int flushCount() const { return flushes_; }

 private:
  std::vector<std::string> journal_;
  int flushes_ = 0;
};

}  // namespace bm

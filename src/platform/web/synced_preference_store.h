#pragma once
// The preference store of the browser: another store (SQLite in a persistent folder) whose
// every flush is followed by writing that folder's files to IndexedDB at once.
#include <memory>
#include <string>

#include "platform/preference_store.h"

namespace bm {

class SyncedPreferenceStore final : public PreferenceStore {
 public:
  SyncedPreferenceStore(std::unique_ptr<PreferenceStore> inner, std::string folder)
      : inner_(std::move(inner)), folder_(std::move(folder)) {}

  bool hasKey(const std::string& key) const override { return inner_->hasKey(key); }
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override {
    return inner_->getInt(key, fallback);
  }
  std::string getString(const std::string& key, const std::string& fallback = "") const override {
    return inner_->getString(key, fallback);
  }
  void setInt(const std::string& key, std::int32_t value) override { inner_->setInt(key, value); }
  void setString(const std::string& key, const std::string& value) override { inner_->setString(key, value); }
  void flush() override;
  std::vector<std::pair<std::string, Value>> entries() const override { return inner_->entries(); }

 private:
  std::unique_ptr<PreferenceStore> inner_;
  std::string folder_;
};

}  // namespace bm

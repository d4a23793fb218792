#include "platform/memory_preference_store.h"

namespace bm {

bool MemoryPreferenceStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

std::int32_t MemoryPreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void MemoryPreferenceStore::setInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  journal_.push_back("set " + key);
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  journal_.push_back("set " + key);
}

void MemoryPreferenceStore::flush() {
  ++flushes_;
  journal_.push_back("flush");
}

std::vector<std::pair<std::string, PreferenceStore::Value>> MemoryPreferenceStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace bm

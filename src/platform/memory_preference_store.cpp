/*
 * Writes change the inherited map at once and add a journal line, so reads see a value before any
 * flush, which itself only counts and records.
 */
#include "platform/memory_preference_store.h"

namespace bm {

void MemoryPreferenceStore::setInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  journal_.push_back("set " + key);
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  journal_.push_back("set " + key);
}

void MemoryPreferenceStore::removeKey(const std::string& key) {
  values_.erase(key);
  // Recorded even when the key was absent.
  journal_.push_back("remove " + key);
}

void MemoryPreferenceStore::flush() {
  ++flushes_;
  journal_.push_back("flush");
}

}  // namespace bm

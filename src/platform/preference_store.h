#pragma once
// The persistent key-value store of 32-bit integers and strings.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bm {

class PreferenceStore {
 public:
  using Value = std::variant<std::int32_t, std::string>;
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  // The stored value; `fallback` when the key is missing or holds the other type.
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // Forgets the key, kept like a write (at the next flush); a missing key is no error.
  virtual void removeKey(const std::string& key) = 0;
  // Makes every write so far durable.
  virtual void flush() = 0;
  // Every key with its value, sorted by key (for the driver's dump and tests).
  virtual std::vector<std::pair<std::string, Value>> entries() const = 0;
};

// A store whose values are all held in memory, as every backend's are: the reads answered
// from that map, once for all of them; a backend adds how writes are kept.
class HeldPreferenceStore : public PreferenceStore {
 public:
  bool hasKey(const std::string& key) const override { return values_.count(key) > 0; }
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override {
    return held<std::int32_t>(key, fallback);
  }
  std::string getString(const std::string& key, const std::string& fallback = "") const override {
    return held<std::string>(key, fallback);
  }
  std::vector<std::pair<std::string, Value>> entries() const override { return {values_.begin(), values_.end()}; }

 protected:
  std::map<std::string, Value> values_;

 private:
  template <class T>
  T held(const std::string& key, const T& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
  }
};

}  // namespace bm

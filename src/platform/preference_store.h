#pragma once
// The persistent key-value store of 32-bit integers and strings.
#include <cstdint>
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
  // Makes every write so far durable.
  virtual void flush() = 0;
  // Every key with its value, sorted by key (for the driver's dump and tests).
  virtual std::vector<std::pair<std::string, Value>> entries() const = 0;
};

}  // namespace bm

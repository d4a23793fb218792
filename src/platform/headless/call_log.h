#pragma once
// Every call the headless services received, in order, as JSON objects such as
// {"service":"sound","op":"play","clip":"click"}.
#include <nlohmann/json.hpp>

namespace bm {

class CallLog {
 public:
  void add(nlohmann::ordered_json call) { calls_.push_back(std::move(call)); }
  const nlohmann::ordered_json& calls() const { return calls_; }  // a JSON array
  std::size_t size() const { return calls_.size(); }
  void clear() { calls_ = nlohmann::ordered_json::array(); }

 private:
  nlohmann::ordered_json calls_ = nlohmann::ordered_json::array();
};

}  // namespace bm

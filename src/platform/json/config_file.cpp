/*
 * Overlays JSON text onto an existing Config: the loader finds and reads the file, then hands its
 * text to the parser, which overwrites one string per recognised member. Both append to the same
 * problem list, and a bad member costs only itself, not the rest of the file.
 */
#include "platform/json/config_file.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/config_file.h"
#include "platform/json_nesting.h"
#include "platform/whole_file.h"

namespace bm {

using nlohmann::json;

bool applyConfigText(const std::string& text, Config& config, std::vector<std::string>& problems) {
  // Nesting is measured on the raw text, before any value exists. Text that is too deep becomes a
  // discarded value, which is also what a syntax error yields with exceptions off, so both take
  // the exit below.
  const json j = jsonNestsDeeperThan(text) ? json(json::value_t::discarded)
                                           : json::parse(text, nullptr, false, /*ignore_comments=*/true);
  if (j.is_discarded() || !j.is_object()) {
    problems.push_back("the configuration is not a JSON object");
    return false;
  }
  const std::pair<const char*, std::string Config::*> fields[] = {
      {"bannerUnitId", &Config::bannerUnitId},
      {"interstitialUnitId", &Config::interstitialUnitId},
      {"rewardedUnitId", &Config::rewardedUnitId},
      {"socialAppId", &Config::socialAppId},
      {"crossPromotionServer", &Config::crossPromotionServer},
      {"storeWebHost", &Config::storeWebHost},
      {"gameLink", &Config::gameLink},
  };
  for (const auto& [key, value] : j.items()) {
    std::string Config::*field = nullptr;
    for (const auto& [name, member] : fields)
      if (key == name) field = member;
    if (!field) {
      problems.push_back("unknown configuration member \"" + key + "\" (ignored)");
    } else if (!value.is_string()) {
      problems.push_back("configuration member \"" + key + "\" must be a text (ignored)");
    } else {
      config.*field = value.get<std::string>();
    }
  }
  return true;
}

bool loadConfigFile(const std::string& path, Config& config, std::vector<std::string>& problems) {
  const bool named = !path.empty();
  const std::string file = named ? path : defaultConfigPath();
  if (file.empty()) return true;
  const std::optional<std::string> text = readWholeFile(file);
  if (!text) {
    if (named) problems.push_back("cannot read the configuration file " + file);
    return !named;
  }
  const std::size_t before = problems.size();
  const bool parsed = applyConfigText(*text, config, problems);
  // Only messages added by this call get the file name; the caller's earlier ones stay untouched.
  for (std::size_t i = before; i < problems.size(); ++i) problems[i] = file + ": " + problems[i];
  // Bad text at the default location still returns true, with its problems listed.
  return parsed || !named;
}

}  // namespace bm

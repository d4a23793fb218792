#pragma once
// Reads the configuration file, a JSON object whose members override bm::Config:
//   {"bannerUnitId": "...", "interstitialUnitId": "...", "rewardedUnitId": "...",
//    "socialAppId": "...", "crossPromotionServer": "https://promo.example.com", "storeWebHost": "play.google.com"}
#include <string>
#include <vector>

#include "platform/config.h"

namespace bm {

// Applies the members of a configuration text; each problem (bad JSON, an unknown
// member, a member that is not a text) becomes one message and leaves that value as it was.
// False when the text is not a JSON object at all.
bool applyConfigText(const std::string& text, Config& config, std::vector<std::string>& problems);

// Reads `path`, or the default location when `path` is empty. A missing file at the
// default location is no problem; a file named explicitly must be readable. Returns
// false when the named file could not be read or parsed.
bool loadConfigFile(const std::string& path, Config& config, std::vector<std::string>& problems);

}  // namespace bm

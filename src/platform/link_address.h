#pragma once
// Which web address a link of the game opens where there is no store application (the
// desktop's opener, a browser tab): http and https as they are, store links on the store's
// web page, anything else refused.
#include <optional>
#include <string>

namespace bm {

// The address to open, or nullopt when the link is refused (an unknown scheme, spaces or
// control characters): market://details?Q -> https://HOST/store/apps/details?Q,
// market://search?Q -> https://HOST/store/search?Q.
std::optional<std::string> linkAddress(const std::string& url, const std::string& storeWebHost);

}  // namespace bm

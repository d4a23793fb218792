/*
 * Decides which address a link may open by splitting it at the first colon and matching the scheme
 * without regard to case. Web links come back unchanged, store links are rebuilt on the given
 * host, and the rest yield nullopt.
 */
#include "platform/link_address.h"

#include <algorithm>
#include <cctype>

namespace bm {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

std::optional<std::string> linkAddress(const std::string& url, const std::string& storeWebHost) {
  // Control characters and spaces have no place in a link handed to another program.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  const auto colon = url.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string scheme = lower(url.substr(0, colon));
  const std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (!startsWith(rest, "//") || rest.size() <= 2) return std::nullopt;
    return url;
  }
  if (scheme == "market") {
    // Without a host there is no page to point a store link at, so it is refused.
    if (storeWebHost.empty()) return std::nullopt;
    for (const char* path : {"//details?", "//search?"}) {
      if (startsWith(rest, path)) {
        const std::string query = rest.substr(std::string(path).size());
        const std::string page = std::string(path) == "//details?" ? "/store/apps/details?" : "/store/search?";
        return "https://" + storeWebHost + page + query;
      }
    }
  }
  return std::nullopt;
}

}  // namespace bm

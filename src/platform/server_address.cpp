#include "platform/server_address.h"

#include <cctype>
#include <charconv>

namespace bm {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::optional<ServerAddress> parseServerAddress(std::string_view url) {
  auto start = url.find("://");
  if (start == std::string_view::npos || start == 0) return std::nullopt;
  ServerAddress a;
  a.scheme = lower(url.substr(0, start));
  start += 3;
  const auto end = url.find_first_of("/?#", start);
  const std::string_view authority = url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in the address
  // An IPv6 host has colons of its own, so it is cut at the bracket, not at the first colon.
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    a.host = lower(authority.substr(0, close + 1));
  } else {
    a.host = lower(authority.substr(0, authority.find(':')));
  }
  if (a.host.empty()) return std::nullopt;
  return a;
}

bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.substr(0, 4) != "127.") return false;
  int parts = 0;
  std::size_t pos = 0;
  // A dot at the very end leaves one more, empty part, so "127.0.0.1." is refused, and "127.1"
  // fails with two parts.
  while (pos <= host.size()) {
    std::size_t dot = host.find('.', pos);
    if (dot == std::string_view::npos) dot = host.size();
    const std::string_view part = host.substr(pos, dot - pos);
    int value = -1;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
    ++parts;
    pos = dot + 1;
  }
  return parts == 4;
}

std::optional<std::string> refusedTransport(const ServerAddress& to, bool afterHttps) {
  if (to.scheme == "https") return std::nullopt;
  if (to.scheme != "http") return to.scheme + " is not http or https";
  // Tested before the loopback check, so after https even a loopback host is refused.
  if (afterHttps) return "plain http after https";
  if (!isLoopbackHost(to.host)) return "plain http to " + to.host + ", which is not loopback";
  return std::nullopt;
}

}  // namespace bm

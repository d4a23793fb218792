#pragma once
// Which servers the game fetches from: https anywhere; plain http only to a loopback host
// (a developer's or a test's own server), and never after https within one transfer, so a
// redirect cannot move a transfer onto plain http. Every HTTP backend decides the first
// address and each redirect of a transfer here.
#include <optional>
#include <string>
#include <string_view>

namespace bm {

struct ServerAddress {
  std::string scheme;  // lower case
  std::string host;    // lower case, without the port; an IPv6 address in brackets
};

// "scheme://host[:port][/...]"; none without a host, or with credentials in it.
std::optional<ServerAddress> parseServerAddress(std::string_view url);

// localhost, [::1] and 127.0.0.0/8 written as four decimal numbers.
bool isLoopbackHost(std::string_view host);

// Why a transfer may not go to `to` (none when it may); `afterHttps`: an earlier address of
// the same transfer used https.
std::optional<std::string> refusedTransport(const ServerAddress& to, bool afterHttps);

}  // namespace bm

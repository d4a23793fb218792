#pragma once
// Text from outside (a server's answer) as it may go into a log line: at most a short
// prefix, with every byte that is not printable ASCII escaped, so no terminal sequence
// and no line break reaches the log or standard error.
#include <cstddef>
#include <string>
#include <string_view>

namespace bm {

// "\n", "\t", "\r", "\\" and "\xNN" escapes; beyond `maxBytes` of input the rest is cut and
// told as "... (N bytes)".
std::string escapedForLog(std::string_view text, std::size_t maxBytes = 64);

// How much of an outside address a log line shows.
inline constexpr std::size_t kLoggedUrlBytes = 256;

}  // namespace bm

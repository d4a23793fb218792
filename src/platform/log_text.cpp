/*
 * Copies at most maxBytes of the text, escaping bytes outside printable ASCII, and notes the full
 * length when something was cut.
 */
#include "platform/log_text.h"

namespace bm {

std::string escapedForLog(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  const std::string_view shown = text.substr(0, maxBytes);
  out.reserve(shown.size() + 16);
  for (const char ch : shown) {
    // A plain char may be signed; a negative value would give a negative index into kHex below.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c >= 0x20 && c < 0x7f) {
          out += ch;
        } else {
          out += "\\x";
          // Byte 0x1b splits into 1 and 0xb, giving "\x1b".
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        }
    }
  }
  if (text.size() > shown.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace bm

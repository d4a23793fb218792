/*
 * Counts open brackets in one pass without recursion and stops at the first beyond the limit: with
 * maxDepth 2, "[[[" returns true at its third character.
 */
#include "platform/json_nesting.h"

namespace bm {

bool jsonNestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') ++k;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return true;
        break;
      case ']':
      case '}':
        // A stray closer must not take the depth below zero, or later openers would be
        // undercounted.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

}  // namespace bm

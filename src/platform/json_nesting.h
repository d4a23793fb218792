#pragma once
// How deep outside JSON text nests, found by one pass over the text before it is parsed: a
// value nested thousands deep would make every recursive walk of it (destroying it, writing it
// out) overflow the stack, so such text is refused before a value is built.
#include <string_view>

namespace bm {

// The nesting limit for JSON from outside the game (a server's answer, a stored record).
inline constexpr int kMaxJsonDepth = 64;

// True when arrays and objects in `text` nest deeper than `maxDepth` (brackets inside strings
// do not count). Text that is not JSON may pass; the parser refuses it then.
bool jsonNestsDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace bm

// A headless script of any text: parsing must never crash, and it either fails with
// a message and no commands or gives commands whose values are usable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bm::ParsedScript script = bm::parseScript(text);
  if (!script.ok()) {
    if (!script.commands.empty()) std::abort();
    return 0;
  }
  int lastLine = 0;
  for (const auto& c : script.commands) {
    if (c.line <= lastLine) std::abort();
    lastLine = c.line;
    if (c.frames < 0 || !std::isfinite(c.seconds) || c.seconds < 0) std::abort();
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
  }
  return 0;
}

// The cross-promotion server's version answer and the bundle's "url" text, whatever
// their bytes: both readers must never crash, and what they hand on is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/cross_promotion_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (auto version = bm::parseCpVersion(text)) {
    // A number read is the number written: its own text reads back the same.
    if (bm::parseCpVersion(std::to_string(*version)) != version) std::abort();
  }

  const auto links = bm::splitCpLinks(text);
  if (links.empty()) std::abort();
  std::size_t total = 0;
  for (const auto& link : links) {
    if (link.find_first_of(" \t\n") != std::string::npos) std::abort();
    total += link.size();
  }
  if (total + links.size() - 1 > text.size()) std::abort();
  return 0;
}

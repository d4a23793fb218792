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
  if (links.first.empty() || links.count != links.first.size()) std::abort();
  std::size_t total = 0;
  for (const auto& link : links.first) {
    if (link.find_first_of(" \t\n") != std::string::npos) std::abort();
    total += link.size();
  }
  if (total + links.first.size() - 1 > text.size()) std::abort();
  // Keeping only the first few counts the same entries and keeps the same ones.
  const auto three = bm::splitCpLinks(text, 3);
  if (three.count != links.count) std::abort();
  for (std::size_t k = 0; k < three.first.size(); ++k)
    if (k >= 3 || three.first[k] != links.first[k]) std::abort();
  return 0;
}

// A downloaded bundle of any bytes: opening it and reading its assets must never
// crash or read past its data, and no asset comes out larger than the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/zip/zip_bundle_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::BundleLimits limits;
  limits.maxEntryBytes = 64 * 1024;  // small, so a bomb stops early
  std::string error;
  auto bundle = bm::ZipBundleCache::open(std::vector<std::uint8_t>(data, data + size), limits, &error);
  if (!bundle) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (auto text = bundle->loadText("url"); text && text->size() > limits.maxEntryBytes) std::abort();
  for (const char* name : {"icon_1", "icon_2", "icon_3"})
    if (auto bytes = bundle->loadPicture(name); bytes && bytes->size() > limits.maxEntryBytes) std::abort();
  bundle->unload();
  if (bundle->loadText("url")) std::abort();  // nothing is read once it has let go
  return 0;
}

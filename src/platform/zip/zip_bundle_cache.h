#pragma once
// BundleCache over zip files: one file per address and version under the cache
// folder, named after a hash of the address, never after the address itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundle_cache.h"
#include "platform/http_client.h"

namespace bm {

struct BundleLimits {
  std::size_t maxEntryBytes = 2u << 20;  // a larger entry gives no asset
};

class ZipBundleCache final : public BundleCache {
 public:
  ZipBundleCache(HttpClient& http, std::string folder, BundleLimits limits = {});
  bool ready() const override { return ready_; }
  PendingPtr<BundleResult> load(const std::string& url, std::uint32_t version) override;
  std::string extension() const override { return ".zip"; }

  // The cache file of an address at a version (for tests and tools).
  std::string fileFor(const std::string& url, std::uint32_t version) const;
  // Opens zip bytes as a bundle; null (with the reason in `error`) when they are not a sound zip.
  static std::shared_ptr<Bundle> open(std::vector<std::uint8_t> bytes, BundleLimits limits, std::string* error);

 private:
  HttpClient& http_;
  std::string folder_;
  BundleLimits limits_;
  bool ready_ = false;
};

// FNV-1a, 64 bits, as 16 lower-case hex digits.
std::string fnv1a64Hex(const std::string& text);

}  // namespace bm

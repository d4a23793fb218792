#pragma once
// Versioned cache of downloadable asset bundles: a bundle is fetched again only
// when its address comes with a version the cache does not hold.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pending.h"

namespace bm {

class Bundle {
 public:
  virtual ~Bundle() = default;
  // A text asset; none when missing or too large.
  virtual std::optional<std::string> loadText(const std::string& name) = 0;
  // The encoded bytes of a picture asset (the platform's image format); none when
  // missing or too large. Whether the bytes really are a picture is for the decoder.
  virtual std::optional<std::vector<std::uint8_t>> loadPicture(const std::string& name) = 0;
  // Lets go of the bundle's data; what was loaded from it stays valid.
  virtual void unload() = 0;
};

struct BundleResult {
  std::optional<std::string> error;  // none on success
  std::shared_ptr<Bundle> bundle;
};

class BundleCache {
 public:
  virtual ~BundleCache() = default;
  virtual bool ready() const = 0;
  // Serves the bundle from the cache when it holds `url` at `version`, else downloads
  // and caches it. The result is for the main thread to pick up.
  virtual PendingPtr<BundleResult> load(const std::string& url, std::uint32_t version) = 0;
  // The file extension of bundles on this platform, with its dot.
  virtual std::string extension() const = 0;
};

}  // namespace bm

#pragma once
// Versioned cache of downloadable asset bundles: a bundle is fetched again only
// when its address comes with a version the cache does not hold.
//
// All work on a bundle (reading the cached file, opening it, reading and splitting its
// assets) happens off the main thread, in a reader the caller hands in, or, where there is no
// other thread, in slices of a few milliseconds a frame: a hostile bundle can cost time, but
// never a long frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pending.h"

namespace bm {

class Bundle {
 public:
  virtual ~Bundle() = default;
  // A text asset; none when missing, too large or damaged.
  virtual std::optional<std::string> loadText(const std::string& name) = 0;
  // The encoded bytes of a picture asset (the platform's image format), shared rather than
  // copied (an icon may be megabytes); null when missing, too large or damaged. Whether the
  // bytes really are a picture is for the decoder.
  virtual std::shared_ptr<const std::vector<std::uint8_t>> loadPicture(const std::string& name) = 0;
  // Lets go of the bundle's data; what was loaded from it stays valid.
  virtual void unload() = 0;
  // An asset that is there failed its check (the file is damaged); why, or none.
  virtual std::optional<std::string> damage() const = 0;
};

// Reads what the caller needs from an opened bundle, on the cache's thread. It may run a
// second time, on a fresh copy, when the cached one proved damaged, and, when sliced, again
// once the assets it asked for are read (those give none until then): it starts afresh each time.
using BundleReader = std::function<void(Bundle&)>;

struct BundleResult {
  std::optional<std::string> error;  // none on success: the reader ran on a sound bundle
  std::vector<std::string> notes;    // what the cache did that a log should tell
};

class BundleCache {
 public:
  virtual ~BundleCache() = default;
  virtual bool ready() const = 0;
  // Serves the bundle from the cache when it holds `url` at `version`, else downloads
  // and caches it, and runs `read` on it. The result is for the main thread to pick up.
  virtual PendingPtr<BundleResult> load(const std::string& url, std::uint32_t version, BundleReader read) = 0;
  // The file extension of bundles on this platform, with its dot.
  virtual std::string extension() const = 0;
};

}  // namespace bm

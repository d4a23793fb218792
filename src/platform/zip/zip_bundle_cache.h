#pragma once
// BundleCache over zip files: one file per address and version under the cache
// folder, named after a hash of the address, never after the address itself. A cached
// file is read on the cache's own thread, a download on the HTTP client's; every entry
// read is checked against its CRC, and a cached file that fails is fetched again.
//
// Where there is no other thread (the browser page), the cache is given a way to run work
// later (the main thread's queue, drained once a frame) and does its work in slices of a few
// milliseconds each: the reader runs, the assets it asked for are read a slice at a time, and
// it runs again once they are in; a download is written to the cache a slice at a time too.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/bundle_cache.h"
#include "platform/http_client.h"

namespace bm {

class WorkInFlight;

struct BundleLimits {
  std::size_t maxEntryBytes = 2u << 20;  // a larger entry gives no asset
  std::size_t maxBundleBytes = HttpLimits{}.maxBodyBytes;  // a larger cached file is not read
  // A bundle holds a text and a few icons: one of more entries is refused before it is opened
  // (libzip's check of 46,000 entries took 0.8 s of the page's only thread), and a longer text
  // gives none (splitting two million tabs took 61-83 ms there).
  std::size_t maxEntries = 64;
  std::size_t maxTextBytes = 64u << 10;
};

// Runs work later, in a task of its own (where given, the cache works in slices).
using RunLater = std::function<void(std::function<void()>)>;

struct BundleSlices {
  RunLater later;
  std::chrono::steady_clock::duration budget = std::chrono::milliseconds(3);  // of work a slice
};

class ZipBundleCache final : public BundleCache {
 public:
  // `inFlight`, when given, counts each load from its start until its result is set.
  // `slices.later`, when given, makes the cache work in slices on the calling thread instead of
  // on a thread of its own.
  ZipBundleCache(HttpClient& http, std::string folder, BundleLimits limits = {}, WorkInFlight* inFlight = nullptr,
                 BundleSlices slices = {});
  ~ZipBundleCache() override;  // lets the read under way end; loads still queued fail
  ZipBundleCache(const ZipBundleCache&) = delete;
  ZipBundleCache& operator=(const ZipBundleCache&) = delete;

  bool ready() const override { return ready_; }
  PendingPtr<BundleResult> load(const std::string& url, std::uint32_t version, BundleReader read) override;
  std::string extension() const override { return ".zip"; }

  // The cache file of an address at a version (for tests and tools).
  std::string fileFor(const std::string& url, std::uint32_t version) const;
  // Opens zip bytes as a bundle; null (with the reason in `error`) when they are not a sound zip.
  static std::shared_ptr<Bundle> open(std::vector<std::uint8_t> bytes, BundleLimits limits, std::string* error);

 private:
  struct Job {
    std::string url;
    std::uint32_t version = 0;
    BundleReader read;
    PendingPtr<BundleResult> pending;
    std::shared_ptr<void> counted;
  };
  void run();
  void serve(Job& job);

  HttpClient& http_;
  std::string folder_;
  BundleLimits limits_;
  WorkInFlight* inFlight_;
  BundleSlices slices_;
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);  // slices still to run see it gone
  bool ready_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

// FNV-1a, 64 bits, as 16 lower-case hex digits.
std::string fnv1a64Hex(const std::string& text);

}  // namespace bm

#include "platform/zip/zip_bundle_cache.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/whole_file.h"
#include "platform/work_in_flight.h"
#ifndef __EMSCRIPTEN__
#include "platform/posix/worker_thread.h"
#endif
#include "platform/zip/zip_api.h"

namespace bm {

namespace fs = std::filesystem;

namespace {

class ZipBundle final : public Bundle {
 public:
  ZipBundle(const ZipApi& zip, std::vector<std::uint8_t> bytes, zip_t* archive, BundleLimits limits)
      : zip_(zip), bytes_(std::move(bytes)), archive_(archive), limits_(limits) {}
  ~ZipBundle() override { unload(); }

  std::optional<std::string> loadText(const std::string& name) override {
    auto bytes = read(name, limits_.maxTextBytes);
    if (!bytes && name.find('.') == std::string::npos) bytes = read(name + ".txt", limits_.maxTextBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }

  std::optional<std::vector<std::uint8_t>> loadPicture(const std::string& name) override {
    return read(name + ".png", limits_.maxEntryBytes);
  }

  void unload() override {
    if (archive_) zip_.zip_discard(archive_);
    archive_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

  std::optional<std::string> damage() const override { return damage_; }

 private:
  std::optional<std::vector<std::uint8_t>> read(const std::string& entry, std::size_t maxBytes) {
    if (!archive_) return std::nullopt;
    zip_stat_t st;
    zip_.zip_stat_init(&st);
    if (zip_.zip_stat(archive_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    if (st.size > maxBytes) return std::nullopt;
    zip_file_t* file = zip_.zip_fopen(archive_, entry.c_str(), 0);
    if (!file) return damaged(entry, zip_.zip_strerror(archive_));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(st.size));
    // Read on to the end: libzip checks the entry's CRC only once it reaches it.
    std::size_t got = 0;
    std::uint8_t extra = 0;
    for (;;) {
      std::uint8_t* into = got < out.size() ? out.data() + got : &extra;
      const zip_uint64_t want = got < out.size() ? out.size() - got : 1;
      const zip_int64_t n = zip_.zip_fread(file, into, want);
      if (n <= 0) {
        if (n < 0) {
          const std::string why = zip_.zip_file_strerror(file);
          zip_.zip_fclose(file);
          return damaged(entry, why);
        }
        break;
      }
      got += static_cast<std::size_t>(n);
      if (got > out.size()) break;
    }
    const int closed = zip_.zip_fclose(file);
    if (got != out.size() || closed != 0) return damaged(entry, "its size or checksum is wrong");
    return out;
  }

  std::nullopt_t damaged(const std::string& entry, const std::string& why) {
    if (!damage_) damage_ = entry + ": " + why;
    return std::nullopt;
  }

  const ZipApi& zip_;
  std::vector<std::uint8_t> bytes_;  // the archive reads from these
  zip_t* archive_;
  BundleLimits limits_;
  std::optional<std::string> damage_;
};

// The entry count a zip's end record states, read without opening it; none when no end
// record is found (libzip then says what is wrong). A ZIP64 count reads as the most there is.
std::optional<std::size_t> statedEntries(const std::vector<std::uint8_t>& b) {
  constexpr std::size_t kEndRecord = 22, kMaxComment = 0xffff;
  if (b.size() < kEndRecord) return std::nullopt;
  const std::size_t lowest = b.size() > kEndRecord + kMaxComment ? b.size() - kEndRecord - kMaxComment : 0;
  for (std::size_t at = b.size() - kEndRecord + 1; at-- > lowest;) {
    if (b[at] == 0x50 && b[at + 1] == 0x4b && b[at + 2] == 0x05 && b[at + 3] == 0x06)
      return static_cast<std::size_t>(b[at + 10] | (b[at + 11] << 8));
  }
  return std::nullopt;
}

bool writeWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Old versions of the same address are of no further use.
void removeOtherVersions(const fs::path& folder, const std::string& prefix, const fs::path& keep) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->path() != keep) fs::remove(it->path(), ec);
  }
}

}  // namespace

std::string fnv1a64Hex(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

ZipBundleCache::ZipBundleCache(HttpClient& http, std::string folder, BundleLimits limits, WorkInFlight* inFlight)
    : http_(http), folder_(std::move(folder)), limits_(limits), inFlight_(inFlight) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ready_ = fs::is_directory(folder_, ec);
#ifndef __EMSCRIPTEN__  // a browser page has one thread: load() serves each job at once
  worker_ = workerThread([this] { run(); });
#endif
}

ZipBundleCache::~ZipBundleCache() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    left.swap(jobs_);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Job& job : left) job.pending->finish({"the bundle cache has shut down", {}});
}

std::string ZipBundleCache::fileFor(const std::string& url, std::uint32_t version) const {
  return (fs::path(folder_) / (fnv1a64Hex(url) + "-" + std::to_string(version) + extension())).string();
}

std::shared_ptr<Bundle> ZipBundleCache::open(std::vector<std::uint8_t> bytes, BundleLimits limits,
                                             std::string* error) {
  std::string problem;
  const ZipApi* zip = zipApi(&problem);
  if (!zip) {
    if (error) *error = "cannot read bundles: " + problem;
    return nullptr;
  }
  if (const auto entries = statedEntries(bytes); entries && *entries > limits.maxEntries) {
    if (error) *error = "the bundle holds " + std::to_string(*entries) + " entries, more than " +
                        std::to_string(limits.maxEntries);
    return nullptr;
  }
  zip_error_t ze;
  zip->zip_error_init(&ze);
  zip_source_t* src = zip->zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  zip_t* archive = src ? zip->zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
  if (!archive) {
    if (error) *error = std::string("not a zip bundle: ") + zip->zip_error_strerror(&ze);
    if (src) zip->zip_source_free(src);
    zip->zip_error_fini(&ze);
    return nullptr;
  }
  zip->zip_error_fini(&ze);
  // The vector's buffer does not move when the vector itself is moved.
  return std::make_shared<ZipBundle>(*zip, std::move(bytes), archive, limits);
}

PendingPtr<BundleResult> ZipBundleCache::load(const std::string& url, std::uint32_t version, BundleReader read) {
  auto pending = std::make_shared<Pending<BundleResult>>();
#ifdef __EMSCRIPTEN__
  // The cached file is read here, on the page's one thread; a download is the browser's.
  Job job{url, version, std::move(read), pending, countInFlight(inFlight_)};
  serve(job);
  return pending;
#endif
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back({url, version, std::move(read), pending, countInFlight(inFlight_)});
      wake_.notify_one();
      return pending;
    }
  }
  pending->finish({"the bundle cache has shut down", {}});
  return pending;
}

void ZipBundleCache::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_ || jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    serve(job);
  }
}

void ZipBundleCache::serve(Job& job) {
  const fs::path path = fileFor(job.url, job.version);
  std::vector<std::string> notes;
  bool tooLarge = false;
  auto cachedText = readWholeFile(path, limits_.maxBundleBytes, &tooLarge);
  if (tooLarge) {
    // No download can have written it: planted, or damaged into a huge sparse file.
    notes.push_back("the cached bundle " + path.string() + " is larger than " +
                    std::to_string(limits_.maxBundleBytes) + " bytes; fetching it again");
    std::error_code ec;
    fs::remove(path, ec);
  }
  std::optional<std::vector<std::uint8_t>> cached;
  if (cachedText) cached.emplace(cachedText->begin(), cachedText->end());
  cachedText.reset();
  if (cached) {
    std::string why;
    if (auto bundle = open(std::move(*cached), limits_, &why)) {
      job.read(*bundle);
      const auto damage = bundle->damage();
      bundle->unload();
      if (!damage) {
        job.pending->finish({std::nullopt, std::move(notes)});
        return;
      }
      why = *damage;
    }
    notes.push_back("the cached bundle " + path.string() + " is damaged (" + why + "); fetching it again");
    std::error_code ec;
    fs::remove(path, ec);
  }

  const fs::path folder = folder_;
  const std::string prefix = fnv1a64Hex(job.url) + "-";
  const BundleLimits limits = limits_;
  // The callback keeps the load counted until it is done with it; it outlives this cache
  // only as long as the HTTP client does, and touches nothing of the cache.
  http_.fetch(job.url, [pending = job.pending, read = job.read, counted = job.counted, notes, path, folder, prefix,
                        limits](HttpResult r) mutable {
    if (r.error) {
      pending->finish({r.error, std::move(notes)});
      return;
    }
    std::vector<std::uint8_t> bytes(r.body.begin(), r.body.end());
    std::string error;
    auto bundle = open(bytes, limits, &error);
    if (!bundle) {
      pending->finish({error, std::move(notes)});
      return;
    }
    read(*bundle);
    const auto damage = bundle->damage();
    bundle->unload();
    if (damage) {
      pending->finish({"the bundle is damaged (" + *damage + ")", std::move(notes)});
      return;
    }
    // A cache that cannot be written still serves this run.
    if (writeWhole(path, bytes)) removeOtherVersions(folder, prefix, path);
    pending->finish({std::nullopt, std::move(notes)});
  });
}

}  // namespace bm

#include "platform/zip/zip_bundle_cache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>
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

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunkBytes = 16u << 10;  // read between looks at the clock
constexpr std::size_t kWriteBytes = 64u << 10;  // written between looks at the clock

class ZipBundle final : public Bundle {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  ZipBundle(const ZipApi& zip, std::string bytes, zip_t* archive, BundleLimits limits)
      : zip_(zip), bytes_(std::move(bytes)), archive_(archive), limits_(limits) {}
  ~ZipBundle() override { unload(); }

  std::optional<std::string> loadText(const std::string& name) override {
    wantedNow_ = false;
    auto bytes = read(name, limits_.maxTextBytes);
    if (!bytes && !wantedNow_ && name.find('.') == std::string::npos) bytes = read(name + ".txt", limits_.maxTextBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }

  Bytes loadPicture(const std::string& name) override {
    return read(name + ".png", limits_.maxEntryBytes);
  }

  void unload() override {
    for (Reading& r : wanted_)
      if (r.file) zip_.zip_fclose(r.file);
    wanted_.clear();
    in_.clear();
    if (archive_) zip_.zip_discard(archive_);
    archive_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

  std::optional<std::string> damage() const override { return damage_; }

  // From now on an asset not read yet gives none and is noted as wanted, for readWanted().
  void readOnlyWhatIsIn() { sliced_ = true; }
  bool wantsMore() const { return !wanted_.empty(); }
  // Reads the wanted assets a chunk at a time, until all are in (true) or `until` has passed.
  bool readWanted(Clock::time_point until) {
    while (!wanted_.empty()) {
      Reading& r = wanted_.front();
      while (!readChunk(r, kChunkBytes))
        if (Clock::now() >= until) return false;
      in_[r.entry] = std::move(r.result);
      wanted_.pop_front();
      if (Clock::now() >= until) return wanted_.empty();
    }
    return true;
  }
  // The archive's bytes, taken back; the bundle is unloaded.
  std::string takeBytes() {
    std::string out = std::move(bytes_);
    bytes_.clear();
    unload();
    return out;
  }

 private:
  struct Reading {
    std::string entry;
    std::size_t size = 0;
    std::vector<std::uint8_t> out;
    zip_file_t* file = nullptr;
    std::size_t got = 0;
    Bytes result;  // once read: the bytes, null when damaged
  };

  Bytes read(const std::string& entry, std::size_t maxBytes) {
    if (!archive_) return nullptr;
    if (auto it = in_.find(entry); it != in_.end()) return it->second;
    zip_stat_t st;
    zip_.zip_stat_init(&st);
    if (zip_.zip_stat(archive_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return nullptr;
    if (st.size > maxBytes) return nullptr;
    Reading r;
    r.entry = entry;
    r.size = static_cast<std::size_t>(st.size);
    if (sliced_) {
      wantedNow_ = true;
      if (std::none_of(wanted_.begin(), wanted_.end(), [&](const Reading& w) { return w.entry == entry; }))
        wanted_.push_back(std::move(r));
      return nullptr;
    }
    while (!readChunk(r, r.size + 1)) {
    }
    return std::move(r.result);
  }

  // Up to `chunk` bytes more of `r`; true once it is read to its end or failed.
  bool readChunk(Reading& r, std::size_t chunk) {
    if (!r.file) {
      if (!(r.file = zip_.zip_fopen(archive_, r.entry.c_str(), 0))) {
        damaged(r.entry, zip_.zip_strerror(archive_));
        return true;
      }
      r.out.reserve(r.size);  // taken once, filled a chunk at a time
    }
    // Read on to the end: libzip checks the entry's CRC only once it reaches it.
    std::uint8_t extra = 0;
    const std::size_t want = r.got < r.size ? std::min(r.size - r.got, chunk) : 1;
    if (r.got < r.size) r.out.resize(r.got + want);
    std::uint8_t* into = r.got < r.size ? r.out.data() + r.got : &extra;
    const zip_int64_t n = zip_.zip_fread(r.file, into, want);
    if (n < 0) {
      const std::string why = zip_.zip_file_strerror(r.file);
      zip_.zip_fclose(std::exchange(r.file, nullptr));
      damaged(r.entry, why);
      return true;
    }
    if (n > 0) {
      r.got += static_cast<std::size_t>(n);
      if (r.got <= r.size) return false;
    }
    const int closed = zip_.zip_fclose(std::exchange(r.file, nullptr));
    if (r.got != r.size || closed != 0)
      damaged(r.entry, "its size or checksum is wrong");
    else
      r.result = std::make_shared<const std::vector<std::uint8_t>>(std::move(r.out));
    return true;
  }

  void damaged(const std::string& entry, const std::string& why) {
    if (!damage_) damage_ = entry + ": " + why;
  }

  const ZipApi& zip_;
  std::string bytes_;  // the archive reads from these
  zip_t* archive_;
  BundleLimits limits_;
  std::optional<std::string> damage_;
  bool sliced_ = false;
  bool wantedNow_ = false;  // the last read asked for an asset not read yet
  std::deque<Reading> wanted_;
  std::map<std::string, Bytes> in_;
};

// The entry count a zip's end record states, read without opening it; none when no end
// record is found (libzip then says what is wrong). A ZIP64 count reads as the most there is.
std::optional<std::size_t> statedEntries(std::string_view text) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  constexpr std::size_t kEndRecord = 22, kMaxComment = 0xffff;
  if (text.size() < kEndRecord) return std::nullopt;
  const std::size_t lowest = text.size() > kEndRecord + kMaxComment ? text.size() - kEndRecord - kMaxComment : 0;
  for (std::size_t at = text.size() - kEndRecord + 1; at-- > lowest;) {
    if (b[at] == 0x50 && b[at + 1] == 0x4b && b[at + 2] == 0x05 && b[at + 3] == 0x06)
      return static_cast<std::size_t>(b[at + 10] | (b[at + 11] << 8));
  }
  return std::nullopt;
}

// Old versions of the same address are of no further use.
void removeOtherVersions(const fs::path& folder, const std::string& prefix, const fs::path& keep) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The prefix is the address's hash and a dash, so storing version 4 removes version 3 of that
    // address and leaves other addresses alone.
    if (name.rfind(prefix, 0) == 0 && it->path() != keep) fs::remove(it->path(), ec);
  }
}

}  // namespace

// FNV-1a over the bytes, wrapping at 64 bits. The cached files are named by it, so a change here
// would leave the existing ones unfound.
std::string fnv1a64Hex(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  // Unsigned, so a byte above 127 is not sign-extended into the upper bits.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // 16 digits and the terminating zero; the padding keeps every hash the same length.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

ZipBundleCache::ZipBundleCache(HttpClient& http, std::string folder, BundleLimits limits, WorkInFlight* inFlight,
                               BundleSlices slices)
    : http_(http), folder_(std::move(folder)), limits_(limits), inFlight_(inFlight), slices_(std::move(slices)) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  ready_ = fs::is_directory(folder_, ec);
#ifndef __EMSCRIPTEN__  // a browser page has one thread: load() starts each job at once
  if (!slices_.later) worker_ = workerThread([this] { run(); });
#endif
}

ZipBundleCache::~ZipBundleCache() {
  alive_.reset();  // slices still queued end their loads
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

namespace {

// Opens zip bytes as a bundle; null (with the reason in `error`) when they are not a sound zip.
std::shared_ptr<ZipBundle> openBundle(std::string bytes, BundleLimits limits, std::string* error) {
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
  // The string's buffer does not move when the string itself is moved: a zip that opens is
  // longer than any text a string keeps inside itself.
  return std::make_shared<ZipBundle>(*zip, std::move(bytes), archive, limits);
}

// One load, step by step: the cached file read, the bundle opened, the reader run on it (and,
// when sliced, the assets it asked for read), then on a download the file written. Steps run
// back to back, or, when sliced, one a task, each stopping once its budget is spent. Whatever
// the cache itself holds is copied in: a download's steps run on the HTTP client's thread and
// may outlive the cache.
class LoadSteps : public std::enable_shared_from_this<LoadSteps> {
 public:
  LoadSteps(HttpClient& http, std::string url, BundleReader read, PendingPtr<BundleResult> pending,
            std::shared_ptr<void> counted, fs::path path, fs::path folder, BundleLimits limits, BundleSlices slices,
            std::weak_ptr<void> alive)
      : http_(http), url_(std::move(url)), read_(std::move(read)), pending_(std::move(pending)),
        counted_(std::move(counted)), path_(std::move(path)), folder_(std::move(folder)), limits_(limits),
        slices_(std::move(slices)), alive_(std::move(alive)) {}

  // Runs steps until one waits for the network or all is done.
  void go() {
    for (;;) {
      if (slices_.later && alive_.expired()) return finish("the bundle cache has shut down");
      const Clock::time_point until = slices_.later ? Clock::now() + slices_.budget : Clock::time_point::max();
      step(until);
      if (stage_ == Stage::Done || stage_ == Stage::Fetching) return;
      if (slices_.later) return slices_.later([self = shared_from_this()] { self->go(); });
    }
  }

 private:
  enum class Stage { ReadCache, Open, Read, Write, Fetching, Done };

  void step(Clock::time_point until) {
    switch (stage_) {
      case Stage::ReadCache: return readCache();
      case Stage::Open: return openBytes();
      case Stage::Read: return readBundle(until);
      case Stage::Write: return writeCache(until);
      case Stage::Fetching:
      case Stage::Done: return;
    }
  }

  void readCache() {
    bool tooLarge = false;
    auto cached = readWholeFile(path_, limits_.maxBundleBytes, &tooLarge);
    if (tooLarge) {
      // No download can have written it: planted, or damaged into a huge sparse file.
      notes_.push_back("the cached bundle " + path_.string() + " is larger than " +
                       std::to_string(limits_.maxBundleBytes) + " bytes; fetching it again");
      std::error_code ec;
      fs::remove(path_, ec);
    }
    if (!cached) return fetch();
    bytes_ = std::move(*cached);
    fromCache_ = true;
    stage_ = Stage::Open;
  }

  void openBytes() {
    std::string why;
    bundle_ = openBundle(std::move(bytes_), limits_, &why);
    if (!bundle_) return fromCache_ ? fetchAgain(why) : finish(why);
    if (slices_.later) bundle_->readOnlyWhatIsIn();
    stage_ = Stage::Read;
  }

  void readBundle(Clock::time_point until) {
    if (bundle_->wantsMore()) {
      if (!bundle_->readWanted(until) || slices_.later) return;  // the reader runs in a step of its own
    }
    read_(*bundle_);
    if (bundle_->wantsMore()) return;
    if (const auto damage = bundle_->damage()) {
      bundle_.reset();
      return fromCache_ ? fetchAgain(*damage) : finish("the bundle is damaged (" + *damage + ")");
    }
    if (fromCache_) return finish(std::nullopt);
    bytes_ = bundle_->takeBytes();
    bundle_.reset();
    stage_ = Stage::Write;
  }

  // A cache that cannot be written still serves this run.
  void writeCache(Clock::time_point until) {
    if (!file_) {
      auto file = NewFile::create(path_);
      if (!file || !file->reserve(bytes_.size())) return finish(std::nullopt);
      file_.emplace(std::move(*file));
    }
    while (written_ < bytes_.size()) {
      const std::size_t n = std::min(kWriteBytes, bytes_.size() - written_);
      if (!file_->write(std::string_view(bytes_).substr(written_, n))) return finish(std::nullopt);
      written_ += n;
      if (written_ < bytes_.size() && Clock::now() >= until) return;
    }
    if (file_->commit()) removeOtherVersions(folder_, fnv1a64Hex(url_) + "-", path_);
    finish(std::nullopt);
  }

  void fetchAgain(const std::string& why) {
    notes_.push_back("the cached bundle " + path_.string() + " is damaged (" + why + "); fetching it again");
    std::error_code ec;
    fs::remove(path_, ec);
    fetch();
  }

  void fetch() {
    stage_ = Stage::Fetching;
    http_.fetch(url_, [self = shared_from_this()](HttpResult r) {
      if (r.error) return self->finish(r.error);
      self->bytes_ = std::move(r.body);
      self->fromCache_ = false;
      self->stage_ = Stage::Open;
      self->go();
    });
  }

  void finish(std::optional<std::string> error) {
    stage_ = Stage::Done;
    file_.reset();
    bundle_.reset();
    bytes_.clear();
    pending_->finish({std::move(error), std::move(notes_)});
    counted_.reset();
  }

  HttpClient& http_;
  const std::string url_;
  const BundleReader read_;
  const PendingPtr<BundleResult> pending_;
  std::shared_ptr<void> counted_;
  const fs::path path_, folder_;
  const BundleLimits limits_;
  const BundleSlices slices_;
  const std::weak_ptr<void> alive_;
  Stage stage_ = Stage::ReadCache;
  std::vector<std::string> notes_;
  std::string bytes_;
  bool fromCache_ = false;
  std::shared_ptr<ZipBundle> bundle_;
  std::optional<NewFile> file_;
  std::size_t written_ = 0;
};

}  // namespace

std::shared_ptr<Bundle> ZipBundleCache::open(std::vector<std::uint8_t> bytes, BundleLimits limits,
                                             std::string* error) {
  return openBundle(std::string(bytes.begin(), bytes.end()), limits, error);
}

PendingPtr<BundleResult> ZipBundleCache::load(const std::string& url, std::uint32_t version, BundleReader read) {
  auto pending = std::make_shared<Pending<BundleResult>>();
  if (!worker_.joinable()) {
    // No thread of its own (the page): the steps start here, sliced where that was asked for.
    Job job{url, version, std::move(read), pending, countInFlight(inFlight_)};
    serve(job);
    return pending;
  }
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
      // Stopping wins over waiting jobs; the destructor answers those.
      if (stopping_ || jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Served without the lock, so load() does not wait for a file or a reader.
    serve(job);
  }
}

void ZipBundleCache::serve(Job& job) {
  std::make_shared<LoadSteps>(http_, job.url, std::move(job.read), job.pending, std::move(job.counted),
                              fs::path(fileFor(job.url, job.version)), fs::path(folder_), limits_, slices_, alive_)
      ->go();
}

}  // namespace bm

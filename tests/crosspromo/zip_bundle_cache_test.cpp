// The bundle cache on disk: file names, versions, damaged files and entry limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "crosspromo/bundle_fixture.h"
#include "platform/zip/zip_bundle_cache.h"
#include "support/temp_dir.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

// Answers every fetch at once with the body set for it, and counts the fetches.
struct FakeHttp : HttpClient {
  std::string body;
  int fetches = 0;
  void fetch(const std::string&, Callback done) override {
    ++fetches;
    HttpResult r;
    r.status = 200;
    r.body = body;
    done(std::move(r));
  }
};

class ZipBundleCacheTest : public ::testing::Test {
 protected:
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // What a reader saw of the bundle: its url text and which icons it could read.
  struct Seen {
    BundleResult result;
    std::optional<std::string> url;
    bool icons[3] = {};
    int reads = 0;
    std::thread::id readOn;
  };
  static BundleReader readInto(std::shared_ptr<Seen> seen) {
    return [seen](Bundle& b) {
      ++seen->reads;
      seen->readOn = std::this_thread::get_id();
      seen->url = b.loadText("url");
      for (int k = 0; k < 3; ++k) seen->icons[k] = b.loadPicture("icon_" + std::to_string(k + 1)) != nullptr;
    };
  }
  Seen load(ZipBundleCache& cache, std::uint32_t version) {
    auto seen = std::make_shared<Seen>();
    auto p = cache.load(url, version, readInto(seen));
    for (int i = 0; i < 5000 && !p->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(p->done());
    seen->result = p->result();
    return *seen;
  }

  testing::TempDir temp{"bm-bundles"};
  const fs::path& dir = temp.path;
  const std::string url = "https://promo.example/crosspromotion/../../etc/CrossPromotion.zip";
  FakeHttp http;
};

TEST_F(ZipBundleCacheTest, KeepsOneFileNamedByHashPerAddressAndDropsOlderVersions) {
  ZipBundleCache cache(http, dir.string());
  http.body = test::iconBundle("a");
  ASSERT_FALSE(load(cache, 1).result.error);
  ASSERT_FALSE(load(cache, 1).result.error);
  EXPECT_EQ(http.fetches, 1);
  ASSERT_FALSE(load(cache, 2).result.error);
  EXPECT_EQ(http.fetches, 2);
  EXPECT_EQ(files(), std::vector<std::string>{fnv1a64Hex(url) + "-2.zip"});  // no temporary left behind
}

// Opening, reading and splitting a bundle can take long for a hostile one: it never
// happens on the thread that asked (the main thread), from the cache or fresh.
TEST_F(ZipBundleCacheTest, ReadersRunOffTheCallingThread) {
  ZipBundleCache cache(http, dir.string());
  http.body = test::iconBundle("a");
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "fresh" : "cached");
    auto r = load(cache, 1);
    ASSERT_FALSE(r.result.error);
    EXPECT_EQ(r.reads, 1);
    EXPECT_NE(r.readOn, std::this_thread::get_id());
  }
  EXPECT_EQ(http.fetches, 1);
}

// A cached file that is no bundle, or larger than any download could be (a sparse file of
// 3 GiB was read whole: 12 s, 4.2 GB), or a link planted at its name, is fetched afresh; the
// new copy is a file of its own and whatever the link pointed at is left as it was.
TEST_F(ZipBundleCacheTest, ADamagedCacheFileIsFetchedAfresh) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    const char* note;
  };
  const fs::path outside = dir / "outside.txt";
  const Case cases[] = {
      {"half a zip", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "half a zip"; }, "damaged"},
      {"3 GiB sparse", [](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << "x";
         fs::resize_file(f, 3ull << 30);
       }, "larger than 4194304 bytes"},
      {"a link to a file outside", [&](const fs::path& f) {
         std::ofstream(outside) << "keep";
         fs::create_symlink(outside, f);
       }, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZipBundleCache cache(http, dir.string());
    http.body = test::iconBundle("a");
    http.fetches = 0;
    const fs::path file = cache.fileFor(url, 4);
    fs::remove(file);
    c.plant(file);
    auto r = load(cache, 4);
    ASSERT_FALSE(r.result.error) << *r.result.error;
    EXPECT_EQ(http.fetches, 1);
    EXPECT_EQ(r.url, "a");
    ASSERT_EQ(r.result.notes.size(), 1u);
    EXPECT_NE(r.result.notes[0].find(c.note), std::string::npos) << r.result.notes[0];
    EXPECT_NE(r.result.notes[0].find("fetching it again"), std::string::npos) << r.result.notes[0];
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(fs::file_size(file), http.body.size());
  }
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// Flipped bytes inside one stored entry leave the zip's directory sound: only the
// entry's CRC tells. The damaged copy goes, the reader runs again on a fresh one.
TEST_F(ZipBundleCacheTest, AnEntryFailingItsCrcDiscardsTheCachedFileAndFetchesAgain) {
  ZipBundleCache cache(http, dir.string());
  http.body = test::makeZip({{"url", "a b c"}, {"icon_1.png", test::tinyPng()}, {"icon_2.png", test::tinyPng()},
                             {"icon_3.png", test::tinyPng()}},
                            /*stored=*/true);
  ASSERT_FALSE(load(cache, 5).result.error);
  const std::string file = cache.fileFor(url, 5);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto at = bytes.find(test::tinyPng().substr(40, 8));  // inside the first icon's picture data
  ASSERT_NE(at, std::string::npos);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  auto r = load(cache, 5);
  ASSERT_FALSE(r.result.error) << *r.result.error;
  EXPECT_EQ(http.fetches, 2);
  EXPECT_EQ(r.reads, 2);
  EXPECT_TRUE(r.icons[0] && r.icons[1] && r.icons[2]);
  ASSERT_EQ(r.result.notes.size(), 1u);
  EXPECT_NE(r.result.notes[0].find("icon_1.png"), std::string::npos) << r.result.notes[0];

  // The fresh copy is sound: a third run reads it from the cache.
  r = load(cache, 5);
  EXPECT_EQ(http.fetches, 2);
  EXPECT_TRUE(r.icons[0]);
  EXPECT_TRUE(r.result.notes.empty());

  // A download that is itself damaged is an error and is not kept.
  http.body = bytes;
  r = load(cache, 6);
  ASSERT_TRUE(r.result.error);
  EXPECT_NE(r.result.error->find("damaged"), std::string::npos) << *r.result.error;
  EXPECT_FALSE(fs::exists(cache.fileFor(url, 6)));
}

// Where the cache has no thread of its own (the page), it works in slices, each a task of the
// queue it was given: with no time to spare, a slice reads one chunk (16 KiB) of an asset or
// writes one part (64 KiB) of a download. A bundle with 2 MiB of icons is then some two hundred
// short tasks instead of one long one, and reads as it does on a thread: the reader runs
// again once the assets it asked for are in, a damaged entry is fetched afresh.
TEST_F(ZipBundleCacheTest, WithoutAThreadOfItsOwnTheWorkIsDoneInSlicesOfTheQueue) {
  std::deque<std::function<void()>> queue;
  BundleSlices slices{[&](std::function<void()> fn) { queue.push_back(std::move(fn)); }, std::chrono::nanoseconds(0)};
  ZipBundleCache cache(http, dir.string(), {}, nullptr, slices);
  std::string noise(1 << 20, '\0');
  std::uint32_t x = 1;
  for (char& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
  const std::string zeros = test::tinyPng() + std::string((1 << 20) - test::tinyPng().size(), '\0');
  const std::string deflated = test::makeZip({{"url", "a b c"}, {"icon_1.png", zeros}, {"icon_3.png", test::tinyPng()}});
  http.body = test::makeZip({{"url", "a b c"}, {"icon_1.png", zeros}, {"icon_2.png", test::tinyPng() + noise},
                             {"icon_3.png", test::tinyPng()}},
                            /*stored=*/true);
  struct Run {
    Seen seen;
    int slices = 0;
  };
  auto run = [&](std::uint32_t version) {
    auto seen = std::make_shared<Seen>();
    auto p = cache.load(url, version, readInto(seen));
    Run r;
    for (; !queue.empty(); ++r.slices) {
      auto next = std::move(queue.front());
      queue.pop_front();
      next();
    }
    EXPECT_TRUE(p->done());
    r.seen = *seen;
    r.seen.result = p->result();
    return r;
  };
  constexpr int kChunks = 2 * 64, kWrites = (2 << 20) / (64 << 10);  // of the two 1 MiB icons
  Run fresh = run(1);
  ASSERT_FALSE(fresh.seen.result.error) << *fresh.seen.result.error;
  EXPECT_GE(fresh.slices, kChunks + kWrites);
  EXPECT_EQ(fresh.seen.reads, 2);  // everything asked for, then everything in
  EXPECT_EQ(fresh.seen.readOn, std::this_thread::get_id());
  EXPECT_EQ(fresh.seen.url, "a b c");
  EXPECT_TRUE(fresh.seen.icons[0] && fresh.seen.icons[1] && fresh.seen.icons[2]);
  {
    std::ifstream in(cache.fileFor(url, 1), std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == http.body);  // written whole, part by part
  }
  Run cached = run(1);
  EXPECT_EQ(http.fetches, 1);
  ASSERT_FALSE(cached.seen.result.error);
  EXPECT_GE(cached.slices, kChunks);
  EXPECT_TRUE(cached.seen.icons[1]);

  // The last byte of the noise icon flipped: its CRC fails at its end, slices into the read.
  std::string bytes = http.body;
  const auto at = bytes.find(noise.substr(noise.size() - 16));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 15] = static_cast<char>(bytes[at + 15] ^ 0x5a);
  std::ofstream(cache.fileFor(url, 1), std::ios::binary | std::ios::trunc) << bytes;
  http.body = deflated;
  Run again = run(1);
  ASSERT_FALSE(again.seen.result.error);
  EXPECT_EQ(http.fetches, 2);
  ASSERT_EQ(again.seen.result.notes.size(), 1u);
  EXPECT_NE(again.seen.result.notes[0].find("icon_2.png"), std::string::npos) << again.seen.result.notes[0];
  EXPECT_TRUE(again.seen.icons[0] && !again.seen.icons[1] && again.seen.icons[2]);
}

TEST_F(ZipBundleCacheTest, ABrokenDownloadIsAnErrorAndNotCached) {
  ZipBundleCache cache(http, dir.string());
  http.body = "PK\x03\x04garbage";
  auto r = load(cache, 1);
  EXPECT_TRUE(r.result.error);
  EXPECT_EQ(r.reads, 0);
  EXPECT_TRUE(files().empty());
}

TEST_F(ZipBundleCacheTest, MissingOrOversizedEntriesGiveNoAsset) {
  BundleLimits limits;
  limits.maxEntryBytes = 1000;
  ZipBundleCache cache(http, dir.string(), limits);
  http.body = test::makeZip({{"url", "a b"}, {"icon_1.png", test::tinyPng()}, {"icon_2.png", std::string(2000, 'x')}});
  auto r = load(cache, 1);
  ASSERT_FALSE(r.result.error);
  EXPECT_TRUE(r.icons[0]);
  EXPECT_FALSE(r.icons[1]);
  EXPECT_FALSE(r.icons[2]);
  EXPECT_TRUE(r.result.notes.empty());  // missing and oversized are no damage
}

// What a bundle may hold is bounded before any of it is worked on: a zip stating more entries
// than a bundle has is refused unopened (libzip's check of 46,000 took 0.8 s in the page), and a
// url text over its limit gives no text (two million tabs took 61-83 ms to split there).
TEST(ZipBundle, TooManyEntriesOrTooLongATextAreRefusedBeforeTheWork) {
  std::map<std::string, std::string> many{{"url", "a"}};
  for (int k = 0; k < 64; ++k) many["pad" + std::to_string(k)] = "";
  struct Case {
    const char* what;
    std::string zip;
    bool opens;
    std::optional<std::string> url;
  };
  const Case cases[] = {
      {"65 entries", test::makeZip(many), false, std::nullopt},
      {"64 entries", [&] { auto m = many; m.erase("pad0"); return test::makeZip(m); }(), true, "a"},
      {"a text of two million tabs", test::makeZip({{"url", "a" + std::string(2'000'000, '\t') + "b"}}), true, std::nullopt},
      {"a text at the limit", test::makeZip({{"url", std::string(64 << 10, 'u')}}), true, std::string(64 << 10, 'u')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto bundle = ZipBundleCache::open(std::vector<std::uint8_t>(c.zip.begin(), c.zip.end()), {}, &error);
    ASSERT_EQ(bundle != nullptr, c.opens) << error;
    if (!bundle) {
      EXPECT_NE(error.find("65 entries, more than 64"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(bundle->loadText("url"), c.url);
    EXPECT_FALSE(bundle->damage());
  }
}

TEST(ZipBundle, NothingIsReadOnceUnloaded) {
  const std::string zip = test::iconBundle("a");
  auto bundle = ZipBundleCache::open(std::vector<std::uint8_t>(zip.begin(), zip.end()), {}, nullptr);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->loadText("url"), "a");
  bundle->unload();
  EXPECT_FALSE(bundle->loadText("url"));
}

}  // namespace
}  // namespace bm

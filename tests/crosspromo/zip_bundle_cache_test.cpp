// The bundle cache on disk: file names, versions, damaged files and entry limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "crosspromo/bundle_fixture.h"
#include "platform/zip/zip_bundle_cache.h"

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
  ZipBundleCacheTest() {
    std::string pattern = (fs::temp_directory_path() / "bm-bundles-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~ZipBundleCacheTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  BundleResult load(ZipBundleCache& cache, std::uint32_t version) {
    auto p = cache.load(url, version);
    EXPECT_TRUE(p->done());
    return p->result();
  }

  fs::path dir;
  const std::string url = "https://promo.example/crosspromotion/../../etc/CrossPromotion.zip";
  FakeHttp http;
};

TEST_F(ZipBundleCacheTest, KeepsOneFileNamedByHashPerAddressAndDropsOlderVersions) {
  ZipBundleCache cache(http, dir.string());
  http.body = test::iconBundle("a");
  ASSERT_FALSE(load(cache, 1).error);
  ASSERT_FALSE(load(cache, 1).error);
  EXPECT_EQ(http.fetches, 1);
  ASSERT_FALSE(load(cache, 2).error);
  EXPECT_EQ(http.fetches, 2);
  EXPECT_EQ(files(), std::vector<std::string>{fnv1a64Hex(url) + "-2.zip"});  // no temporary left behind
}

TEST_F(ZipBundleCacheTest, ADamagedCacheFileIsFetchedAfresh) {
  ZipBundleCache cache(http, dir.string());
  http.body = test::iconBundle("a");
  std::ofstream(cache.fileFor(url, 4), std::ios::binary) << "half a zip";
  auto r = load(cache, 4);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(http.fetches, 1);
  EXPECT_EQ(r.bundle->loadText("url"), "a");
}

TEST_F(ZipBundleCacheTest, ABrokenDownloadIsAnErrorAndNotCached) {
  ZipBundleCache cache(http, dir.string());
  http.body = "PK\x03\x04garbage";
  auto r = load(cache, 1);
  EXPECT_TRUE(r.error);
  EXPECT_EQ(r.bundle, nullptr);
  EXPECT_TRUE(files().empty());
}

TEST_F(ZipBundleCacheTest, MissingOrOversizedEntriesGiveNoAsset) {
  BundleLimits limits;
  limits.maxEntryBytes = 1000;
  ZipBundleCache cache(http, dir.string(), limits);
  http.body = test::makeZip({{"url", "a b"}, {"icon_1.png", test::tinyPng()}, {"icon_2.png", std::string(2000, 'x')}});
  auto r = load(cache, 1);
  ASSERT_TRUE(r.bundle);
  EXPECT_TRUE(r.bundle->loadPicture("icon_1"));
  EXPECT_FALSE(r.bundle->loadPicture("icon_2"));
  EXPECT_FALSE(r.bundle->loadPicture("icon_3"));
  r.bundle->unload();
  EXPECT_FALSE(r.bundle->loadText("url"));
}

}  // namespace
}  // namespace bm

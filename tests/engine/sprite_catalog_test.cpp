/*
 * Checks how sprite sizes are read, from PNG headers and from a JSON manifest, and how the catalog
 * keeps its entries. The manifest tests write a file into a temporary directory, load it and look
 * sprites up by name. Two rules run through them: a failed load changes nothing, and a sprite's
 * address stays the same when its picture or size is replaced, so pointers held elsewhere remain
 * usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sprite.h"

namespace bm {
namespace {

// Builds only the first 29 bytes of a PNG, with no image data, which is all a size reader needs.
// Width and height are written highest byte first, so 300 becomes 0, 0, 1, 44.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  b.insert(b.end(), {8, 6, 0, 0, 0});
  return b;
}

TEST(PngSizeTest, ReadsTheHeaderAndRejectsOtherBytes) {
  EXPECT_EQ(pngSize(pngHeader(300, 45)), (std::pair{300, 45}));
  // A width above 65535 shows that more than the two low bytes are read.
  EXPECT_EQ(pngSize(pngHeader(70000, 1)), (std::pair{70000, 1}));
  auto truncated = pngHeader(10, 10);
  // The height ends at byte 24, so 23 bytes cut off its last one.
  truncated.resize(23);
  auto notPng = pngHeader(10, 10);
  notPng[1] = 'J';
  auto otherChunk = pngHeader(10, 10);
  otherChunk[12] = 'i';
  // A zero side is refused, and so is one too large for the int the size is returned in.
  for (const auto& bytes : {truncated, notPng, otherChunk, pngHeader(0, 10), pngHeader(10, 0xFFFFFFFFu),
                            std::vector<std::uint8_t>{}})
    EXPECT_FALSE(pngSize(bytes).has_value());
}

class ManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running side by side do not overwrite each
    // other's manifest.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("manifest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_ / "art");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& text) { std::ofstream(dir_ / "art" / "sprites.json") << text; }
  std::string dir() const { return dir_.string(); }

  std::filesystem::path dir_;
  SpriteCatalog catalog;
};

TEST_F(ManifestTest, LoadsSizesInWorldUnits) {
  write(R"({ "pixelsPerUnit": 200,
             "sprites": { "tile_cross": {"file": "art/tile_cross.png", "w": 200, "h": 100},
                          "btn \"play\"\u00e9": {"h": 50.5, "w": 400, "extra": [1, true, null], "file": "art/p.png"} } })");
  std::string error;
  ASSERT_TRUE(catalog.loadManifest(dir(), &error)) << error;
  const Sprite* cross = catalog.find("tile_cross");
  ASSERT_NE(cross, nullptr);
  // Pixels divided by pixelsPerUnit: 200 / 200 = 1 wide and 100 / 200 = 0.5 high.
  EXPECT_FLOAT_EQ(cross->width, 1);
  EXPECT_FLOAT_EQ(cross->height, 0.5f);
  EXPECT_EQ(cross->file, "art/tile_cross.png");
  const Sprite* play = catalog.find("btn \"play\"\xC3\xA9");
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->height, 50.5f / 200);
  EXPECT_EQ(catalog.pixelsPerUnit(), 200);
  EXPECT_EQ(catalog.assetsDir(), dir());
}

TEST_F(ManifestTest, ABrokenManifestKeepsWhatWasLoaded) {
  write(R"({"pixelsPerUnit": 100, "sprites": {"a": {"file": "a.png", "w": 100, "h": 100}}})");
  ASSERT_TRUE(catalog.loadManifest(dir()));
  for (const char* broken : {R"({"pixelsPerUnit": 50, "sprites": {"a": {"file": "b.png", "w": 10, "h": 10},)",
                             R"({"pixelsPerUnit": 50, "sprites": {"b": {"file": "b.png", "w": 10}}})",
                             R"({"pixelsPerUnit": 0, "sprites": {}})", R"({"sprites": {}} trailing)", "[",
                             R"({"pixelsPerUnit": 1e, "sprites": {}})"}) {
    write(broken);
    std::string error;
    EXPECT_FALSE(catalog.loadManifest(dir(), &error)) << broken;
    EXPECT_FALSE(error.empty());
    // The first broken text already holds a new scale and a new "a" before it breaks off, so
    // values must not be applied while parsing.
    EXPECT_EQ(catalog.find("a")->file, "a.png");
    EXPECT_EQ(catalog.pixelsPerUnit(), 100);
  }
  std::string error;
  EXPECT_FALSE(catalog.loadManifest(dir() + "/missing", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(ManifestTest, UnknownNamesGetAPlaceholderAndReplacementsKeepPointers) {
  const Sprite* icon = catalog.get("promo_icon");
  ASSERT_NE(icon, nullptr);
  // get creates a missing entry and then returns the same one, while find only looks and creates
  // nothing.
  EXPECT_EQ(catalog.get("promo_icon"), icon);
  EXPECT_EQ(icon->width, 1);
  EXPECT_TRUE(icon->file.empty());
  EXPECT_EQ(catalog.find("other"), nullptr);

  auto rev = catalog.revision();
  EXPECT_EQ(catalog.addPng("promo_icon", pngHeader(50, 25)), icon);  // same sprite, new picture
  // No manifest has been loaded yet, so the default of 100 pixels per unit applies: 50 / 100 =
  // 0.5.
  EXPECT_FLOAT_EQ(icon->width, 0.5f);
  EXPECT_FLOAT_EQ(icon->height, 0.25f);
  ASSERT_NE(icon->png, nullptr);
  EXPECT_GT(catalog.revision(), rev);
  EXPECT_EQ(catalog.addPng("junk", {1, 2, 3}), nullptr);
  EXPECT_EQ(catalog.find("junk"), nullptr);

  write(R"({"pixelsPerUnit": 100, "sprites": {"promo_icon": {"file": "art/icon.png", "w": 300, "h": 300}}})");
  ASSERT_TRUE(catalog.loadManifest(dir()));
  EXPECT_EQ(catalog.find("promo_icon"), icon);
  EXPECT_FLOAT_EQ(icon->width, 3);
}

}  // namespace
}  // namespace bm

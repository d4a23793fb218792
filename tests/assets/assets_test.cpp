// The shipped art, sounds and fonts: everything the screens ask for by name is there,
// every file is what the manifest says it is, and the sounds are readable clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(BM_SOURCE_DIR) / "assets";

std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
bool startsWith(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view s) {
  return b.size() >= at + s.size() && std::equal(s.begin(), s.end(), b.begin() + long(at), [](char c, std::uint8_t u) {
           return static_cast<unsigned char>(c) == u;
         });
}

struct PngInfo {
  int w = 0, h = 0;
  bool transparent = false;  // RGBA, grey+alpha, or a palette with a transparency chunk
};

// Reads the header chunks of a PNG; nullopt unless it is one.
std::optional<PngInfo> readPng(const fs::path& p) {
  const auto b = readBytes(p);
  static const std::string_view kSig("\x89PNG\r\n\x1a\n", 8);
  if (!startsWith(b, 0, kSig) || !startsWith(b, 12, "IHDR") || b.size() < 33) return std::nullopt;
  PngInfo info{int(be32(b, 16)), int(be32(b, 20)), false};
  const int colourType = b[25];
  info.transparent = colourType == 4 || colourType == 6;
  for (std::size_t at = 8; at + 8 <= b.size();) {
    const std::uint32_t len = be32(b, at);
    if (startsWith(b, at + 4, "tRNS")) info.transparent = true;
    if (startsWith(b, at + 4, "IDAT")) break;
    at += 12 + len;
  }
  return info;
}

nlohmann::json manifest() {
  std::ifstream f(kAssets / "art" / "sprites.json");
  return nlohmann::json::parse(f);
}

// Sprites the screens and backends code against, with their exact pixel size where
// the layout depends on it (0 = only the name is required).
std::map<std::string, std::pair<int, int>> requiredSprites() {
  std::map<std::string, std::pair<int, int>> r;
  // The board scales its tiles by the cell and spaces them 9/7 of it apart: tile art of
  // exactly 9/7 of the cell reaches its neighbours, so joined pipes run on unbroken.
  r["tile_cell"] = {224, 224};
  for (int t = 0; t <= 10; ++t) {
    r["tile_" + std::to_string(t) + "_off"] = {288, 288};
    r["tile_" + std::to_string(t) + "_on"] = {288, 288};
  }
  for (const char* n : {"circle", "white", "button_round"}) r[n] = {256, 256};
  for (const char* n : {"menu", "screenshot", "next", "restart", "levels", "share", "home", "close", "yes", "no",
                        "rate", "later", "play", "help", "music_on", "music_off", "sound_on", "sound_off", "invite",
                        "back", "lock", "video", "prev_page", "next_page"})
    r[std::string("icon_") + n] = {256, 256};
  for (const char* n : {"menu", "screenshot", "next", "restart", "levels", "share", "home", "close", "yes", "no",
                        "rate", "later", "play", "help", "music_on", "music_off", "sound_on", "sound_off", "invite",
                        "back", "video"})
    r[std::string("btn_") + n] = {256, 256};
  for (const char* n : {"btn_wide_green", "btn_wide_blue", "btn_wide_orange", "btn_wide_red", "panel", "button",
                        "pack_button", "pack_button_current", "lock", "level_open", "level_current", "level_locked",
                        "tutorial_border", "logo", "bg_menu", "circle_wide"})
    r[n] = {0, 0};
  return r;
}

TEST(Sprites, ManifestListsEveryRequiredSpriteAtItsSize) {
  const auto m = manifest();
  ASSERT_EQ(m.at("pixelsPerUnit").get<int>(), 256);
  const auto& sprites = m.at("sprites");
  for (const auto& [name, size] : requiredSprites()) {
    ASSERT_TRUE(sprites.contains(name)) << name;
    if (size.first == 0) continue;
    EXPECT_EQ(sprites[name].at("w").get<int>(), size.first) << name;
    EXPECT_EQ(sprites[name].at("h").get<int>(), size.second) << name;
  }
}

TEST(Sprites, EveryListedFileIsAPngOfTheStatedSize) {
  const auto m = manifest();
  for (const auto& [name, entry] : m.at("sprites").items()) {
    const std::string file = entry.at("file").get<std::string>();
    EXPECT_FALSE(fs::path(file).is_absolute() || file.find("..") != std::string::npos) << name << ": " << file;
    const auto png = readPng(kAssets / file);
    ASSERT_TRUE(png) << name << ": " << file << " is missing or not a PNG";
    EXPECT_EQ(png->w, entry.at("w").get<int>()) << name;
    EXPECT_EQ(png->h, entry.at("h").get<int>()) << name;
  }
}

TEST(Sprites, TintedShapesHaveTransparentBackgrounds) {
  // Tiles, icons and plates are drawn over the board and dialogs: a flattened render
  // would show as opaque squares.
  const auto m = manifest();
  for (const auto& [name, entry] : m.at("sprites").items()) {
    if (name == "white" || name == "bg_menu") continue;  // meant to be opaque
    const auto png = readPng(kAssets / entry.at("file").get<std::string>());
    ASSERT_TRUE(png) << name;
    EXPECT_TRUE(png->transparent) << name;
  }
}

TEST(Sprites, EngineLoadsTheManifestAtItsWorldSizes) {
  bm::SpriteCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.loadManifest(kAssets.string(), &error)) << error;
  EXPECT_FLOAT_EQ(catalog.pixelsPerUnit(), 256.0f);
  const bm::Sprite* tile = catalog.find("tile_6_off");
  ASSERT_NE(tile, nullptr);
  EXPECT_FLOAT_EQ(tile->width, 1.125f);
  EXPECT_FLOAT_EQ(tile->height, 1.125f);
  const bm::Sprite* wide = catalog.find("btn_wide_green");
  ASSERT_NE(wide, nullptr);
  EXPECT_NEAR(wide->width, 2.4f, 0.01f);
  EXPECT_NEAR(wide->height, 0.8f, 0.01f);
  EXPECT_TRUE(fs::exists(kAssets / tile->file)) << tile->file;
}

struct WavInfo {
  int channels = 0, rate = 0, bits = 0;
  double seconds = 0;
};

// Walks the RIFF chunks of a PCM WAV; nullopt when the header or sizes do not hold.
std::optional<WavInfo> readWav(const fs::path& p) {
  const auto b = readBytes(p);
  if (!startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WAVE") || le32(b, 4) + 8 != b.size()) return std::nullopt;
  WavInfo info;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t len = le32(b, at + 4);
    if (at + 8 + len > b.size()) return std::nullopt;
    if (startsWith(b, at, "fmt ") && len >= 16) {
      if (le16(b, at + 8) != 1) return std::nullopt;  // PCM only
      info.channels = le16(b, at + 10);
      info.rate = int(le32(b, at + 12));
      info.bits = le16(b, at + 22);
      haveFormat = true;
    } else if (startsWith(b, at, "data") && haveFormat) {
      info.seconds = double(len) / (info.channels * info.bits / 8) / info.rate;
      return info;
    }
    at += 8 + len + (len & 1);
  }
  return std::nullopt;
}

TEST(Sounds, EffectsAreSixteenBitWavsOfTheirLength) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
  };
  for (const Case& c : {Case{"click.wav", 0.01, 0.1}, Case{"shutter.wav", 0.2, 0.45},
                        Case{"success.wav", 0.6, 1.6}}) {
    const auto wav = readWav(kAssets / "sounds" / c.file);
    ASSERT_TRUE(wav) << c.file << " is missing or not a PCM WAV";
    EXPECT_EQ(wav->bits, 16) << c.file;
    EXPECT_GE(wav->rate, 22050) << c.file;
    EXPECT_GT(wav->seconds, c.minSeconds) << c.file;
    EXPECT_LT(wav->seconds, c.maxSeconds) << c.file;
  }
}

TEST(Sounds, MusicIsAnOggVorbisLoopOfAtLeastThirtySeconds) {
  const auto b = readBytes(kAssets / "sounds" / "music.ogg");
  ASSERT_TRUE(startsWith(b, 0, "OggS"));
  // The first page holds the Vorbis identification header with the sample rate.
  ASSERT_TRUE(startsWith(b, 28, "\x01vorbis"));
  const std::uint32_t rate = le32(b, 28 + 12);
  ASSERT_GT(rate, 0u);
  // The last page's granule position is the stream's length in samples.
  std::size_t last = std::string::npos;
  for (std::size_t at = 0; at + 27 <= b.size(); ++at)
    if (startsWith(b, at, "OggS")) last = at;
  ASSERT_NE(last, std::string::npos);
  std::uint64_t granule = 0;
  for (int i = 7; i >= 0; --i) granule = granule << 8 | b[last + 6 + std::size_t(i)];
  EXPECT_GE(double(granule) / rate, 30.0);
  EXPECT_TRUE(b[last + 5] & 0x04) << "the last page should end the stream";
}

TEST(Fonts, DejaVuFacesShipWithTheirLicence) {
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const auto b = readBytes(kAssets / "fonts" / face);
    ASSERT_GE(b.size(), 12u) << face;
    EXPECT_EQ(be32(b, 0), 0x00010000u) << face << " is not a TrueType font";
  }
  std::ifstream licence(kAssets / "fonts" / "LICENSE.txt");
  const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Bitstream"), std::string::npos);
}

}  // namespace

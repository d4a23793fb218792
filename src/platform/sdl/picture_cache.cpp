#include "platform/sdl/picture_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/whole_file.h"

namespace bm {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'B', 'M', 'P', 'I', 'C', '0', '0', '2'};  // 002: with the checksum
constexpr int kMaxSide = 16384;

struct Header {
  char magic[8];
  char stamp[64];  // the source file's size and modification time, as text
  std::int32_t width, height, level, w, h;
  std::uint32_t format;  // SDL's 32-bit pixel format of the copy
  std::uint8_t opaque, uniform, r, g, b, a, pad[2];
  std::uint64_t checksum;  // of the pixel rows as stored
};

// FNV-1a over 64-bit words, then the tail bytes: damage shows, at memory speed.
class Checksum {
 public:
  void add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      mix(word);
    }
    for (; size > 0; ++p, --size) mix(*p);
  }
  std::uint64_t value() const { return h_; }

 private:
  void mix(std::uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ull; }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};
}  // namespace

// A file of 2048 bytes with a tick count of 5000 gets the stamp "2048:5000". An empty result means
// the source could not be examined, and callers treat it as no entry.
std::string PictureCache::entryFor(const std::string& path, std::string* stamp) const {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(path, ec);
  if (ec) return {};
  // The clock's count is 128 bits wide in some libraries (the browser build's): as a stamp,
  // its low 64 bits do.
  const auto ticks = static_cast<long long>(time.time_since_epoch().count());
  *stamp = std::to_string(size) + ":" + std::to_string(ticks);
  char name[32];
  // Hashing the absolute path lets relative and absolute spellings of one file share an entry.
  std::snprintf(name, sizeof name, "%016zx.pic", std::hash<std::string>{}(fs::absolute(path, ec).string()));
  return (fs::path(dir_) / name).string();
}

namespace {
// C's files, not streams: the browser build then links none of the streams' locale machinery.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens an entry and checks its header; false when there is none for the file as it is now.
bool openEntry(const std::string& entry, const std::string& stamp, File& in, Header& h) {
  if (entry.empty()) return false;
  in.reset(std::fopen(entry.c_str(), "rb"));
  if (!in || std::fread(&h, sizeof h, 1, in.get()) != 1) return false;
  h.stamp[sizeof h.stamp - 1] = 0;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || stamp != h.stamp) return false;
  if (h.w <= 0 || h.h <= 0 || h.w > kMaxSide || h.h > kMaxSide || h.width < h.w || h.height < h.h || h.level < 0 ||
      h.level > 14)
    return false;
  return h.format == SDL_PIXELFORMAT_ARGB8888 || h.format == SDL_PIXELFORMAT_ABGR8888 ||
         h.format == SDL_PIXELFORMAT_RGBA8888 || h.format == SDL_PIXELFORMAT_BGRA8888;
}

// Reads the rows of the copy into pixels `pitch` bytes apart; `intact` tells whether they
// match the header's checksum.
bool readRows(const File& in, const Header& h, void* pixels, int pitch, bool* intact) {
  Checksum sum;
  for (int y = 0; y < h.h; ++y) {
    char* row = static_cast<char*>(pixels) + std::ptrdiff_t(y) * pitch;
    if (std::fread(row, 4, std::size_t(h.w), in.get()) != std::size_t(h.w)) return false;
    sum.add(row, std::size_t(h.w) * 4);
  }
  *intact = sum.value() == h.checksum;
  return true;
}

PictureFacts factsOf(const Header& h) {
  return {h.width, h.height, h.opaque != 0, h.uniform != 0, {h.r, h.g, h.b, h.a}, h.level};
}
}  // namespace

SurfacePtr PictureCache::load(const std::string& path, PictureFacts* facts) const {
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  File in;
  Header h{};
  if (!openEntry(entry, stamp, in, h)) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, h.w, h.h, 32, h.format));
  if (!s) return nullptr;
  bool intact = false;
  if (!readRows(in, h, s->pixels, s->pitch, &intact) || !intact) {
    if (!intact) damaged(entry);
    return nullptr;
  }
  *facts = factsOf(h);
  return s;
}

TexturePtr PictureCache::loadTexture(SDL_Renderer* renderer, const std::string& path, PictureFacts* facts) const {
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  File in;
  Header h{};
  if (!openEntry(entry, stamp, in, h)) return nullptr;
  TexturePtr tex(SDL_CreateTexture(renderer, h.format, SDL_TEXTUREACCESS_STREAMING, h.w, h.h));
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool intact = true;
  bool ok = SDL_LockTexture(tex.get(), nullptr, &pixels, &pitch) == 0;
  if (ok) {
    ok = readRows(in, h, pixels, pitch, &intact) && intact;
    SDL_UnlockTexture(tex.get());
  }
  if (!ok) {
    if (!intact) damaged(entry);
    return nullptr;
  }
  *facts = factsOf(h);
  return tex;
}

void PictureCache::damaged(const std::string& entry) const {
  if (log_) log_("picture cache: " + entry + " is damaged; making it again");
  std::error_code ec;
  fs::remove(entry, ec);
}

void PictureCache::store(const std::string& path, const PictureFacts& facts, SDL_Surface* reduced) const {
  if (!reduced || reduced->format->BytesPerPixel != 4) return;
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  if (entry.empty() || stamp.size() >= sizeof(Header::stamp)) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  std::memcpy(h.stamp, stamp.c_str(), stamp.size() + 1);
  h.width = facts.width, h.height = facts.height, h.level = facts.level, h.w = reduced->w, h.h = reduced->h;
  h.format = reduced->format->format;
  h.opaque = facts.opaque, h.uniform = facts.uniform;
  h.r = facts.pixel.r, h.g = facts.pixel.g, h.b = facts.pixel.b, h.a = facts.pixel.a;
  std::string bytes(sizeof h, '\0');
  bytes.reserve(sizeof h + std::size_t(reduced->w) * 4 * std::size_t(reduced->h));
  Checksum sum;
  for (int y = 0; y < reduced->h; ++y) {
    const char* row = static_cast<const char*>(reduced->pixels) + y * reduced->pitch;
    bytes.append(row, std::size_t(reduced->w) * 4);
    sum.add(row, std::size_t(reduced->w) * 4);
  }
  h.checksum = sum.value();
  std::memcpy(bytes.data(), &h, sizeof h);
  writeWholeFile(entry, bytes);  // a failure only means no copy next time
}

}  // namespace bm

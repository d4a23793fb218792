/*
 * Keeps pixel copies of pictures on disk, so they can be read back without decoding. Each source
 * path has one file, a Header followed by tightly packed 32-bit rows, which store() writes and
 * load() or loadTexture() reads. All three get the file name and a stamp from entryFor(); the
 * stamp holds the source's size and modification time, so a changed picture is a miss until it is
 * stored again.
 */
#include "platform/sdl/picture_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace bm {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'B', 'M', 'P', 'I', 'C', '0', '0', '1'};
constexpr int kMaxSide = 16384;

// Written and read as raw bytes, so a change of layout needs a new kMagic, or old entries would be
// misread. width and height come from the picture's facts; w and h are the size of the stored
// copy.
struct Header {
  char magic[8];
  char stamp[64];  // the source file's size and modification time, as text
  std::int32_t width, height, level, w, h;
  std::uint32_t format;  // SDL's 32-bit pixel format of the copy
  std::uint8_t opaque, uniform, r, g, b, a, pad[2];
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
// Opens an entry and checks its header; false when there is none for the file as it is now.
bool openEntry(const std::string& entry, const std::string& stamp, std::ifstream& in, Header& h) {
  if (entry.empty()) return false;
  in.open(entry, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  // Ends the text whatever the file held, so the comparison below cannot run past the array.
  h.stamp[sizeof h.stamp - 1] = 0;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || stamp != h.stamp) return false;
  // Checked before anything is allocated, so a damaged header cannot ask for a huge or negative
  // size.
  if (h.w <= 0 || h.h <= 0 || h.w > kMaxSide || h.h > kMaxSide || h.width < h.w || h.height < h.h || h.level < 0 ||
      h.level > 14)
    return false;
  // Each of these formats takes four bytes a pixel, which readRows() relies on.
  return h.format == SDL_PIXELFORMAT_ARGB8888 || h.format == SDL_PIXELFORMAT_ABGR8888 ||
         h.format == SDL_PIXELFORMAT_RGBA8888 || h.format == SDL_PIXELFORMAT_BGRA8888;
}

// Reads the rows of the copy into pixels `pitch` bytes apart.
bool readRows(std::ifstream& in, const Header& h, void* pixels, int pitch) {
  // Goes row by row because the target may pad its rows: 3 pixels are 12 bytes in the file, but
  // with a pitch of 16 the next row starts four bytes further on.
  for (int y = 0; y < h.h; ++y)
    if (!in.read(static_cast<char*>(pixels) + std::ptrdiff_t(y) * pitch, std::streamsize(h.w) * 4)) return false;
  return true;
}

PictureFacts factsOf(const Header& h) {
  return {h.width, h.height, h.opaque != 0, h.uniform != 0, {h.r, h.g, h.b, h.a}, h.level};
}
}  // namespace

// Null means a miss, and `facts` is then left unchanged; a returned surface belongs to the caller.
SDL_Surface* PictureCache::load(const std::string& path, PictureFacts* facts) const {
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  std::ifstream in;
  Header h{};
  if (!openEntry(entry, stamp, in, h)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.w, h.h, 32, h.format);
  if (!s) return nullptr;
  if (!readRows(in, h, s->pixels, s->pitch)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  *facts = factsOf(h);
  return s;
}

// Reads straight into the locked texture, with no surface in between. As in load(), `facts` is
// filled only on success.
SDL_Texture* PictureCache::loadTexture(SDL_Renderer* renderer, const std::string& path, PictureFacts* facts) const {
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  std::ifstream in;
  Header h{};
  if (!openEntry(entry, stamp, in, h)) return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer, h.format, SDL_TEXTUREACCESS_STREAMING, h.w, h.h);
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool ok = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
  if (ok) {
    ok = readRows(in, h, pixels, pitch);
    // A successful lock is undone even when the read failed; the half-filled texture is then
    // destroyed.
    SDL_UnlockTexture(tex);
  }
  if (!ok) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  *facts = factsOf(h);
  return tex;
}

// Gives no report of failure: a picture that cannot be stored is simply a miss next time.
void PictureCache::store(const std::string& path, const PictureFacts& facts, SDL_Surface* reduced) const {
  if (!reduced || reduced->format->BytesPerPixel != 4) return;
  std::string stamp;
  const std::string entry = entryFor(path, &stamp);
  // The stamp needs room for its terminator, so 63 characters is the most that fits.
  if (entry.empty() || stamp.size() >= sizeof(Header::stamp)) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Zeroed, so the padding and the unused end of the stamp are written as defined bytes.
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  std::memcpy(h.stamp, stamp.c_str(), stamp.size() + 1);
  h.width = facts.width, h.height = facts.height, h.level = facts.level, h.w = reduced->w, h.h = reduced->h;
  h.format = reduced->format->format;
  h.opaque = facts.opaque, h.uniform = facts.uniform;
  h.r = facts.pixel.r, h.g = facts.pixel.g, h.b = facts.pixel.b, h.a = facts.pixel.a;
  // Written aside and renamed, so a reader never sees half an entry.
  const std::string part = entry + ".part";
  {
    // The enclosing block closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < reduced->h; ++y)
      out.write(static_cast<const char*>(reduced->pixels) + y * reduced->pitch, std::streamsize(reduced->w) * 4);
    if (!out) {
      out.close();
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, entry, ec);
  // If the rename fails, the part file is removed and an entry already there stays as it was.
  if (ec) fs::remove(part, ec);
}

}  // namespace bm

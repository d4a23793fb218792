#pragma once
// Pictures reduced to the size they are drawn at, kept on disk: the next start reads a small
// raw copy instead of decoding a full-size PNG (a 1536x2739 background is 17 MB decoded, for a
// 540x960 window that draws a quarter of it). One entry per file; a changed file (size or time)
// or a damaged entry (its pixels no longer match the checksum in its header) is simply made
// again, the damage told in one log line.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/sdl/sdl_owners.h"

namespace bm {

struct PictureFacts {
  int width = 0, height = 0;  // the full picture
  bool opaque = false;
  bool uniform = false;
  SDL_Color pixel{};
  int level = 0;  // the stored copy is the picture halved this many times
};

class PictureCache {
 public:
  using LogFn = std::function<void(const std::string&)>;
  explicit PictureCache(std::string dir, LogFn log = nullptr) : dir_(std::move(dir)), log_(std::move(log)) {}
  // The stored facts of `path` and its reduced copy (32-bit); null when there is none
  // for the file as it is now.
  SurfacePtr load(const std::string& path, PictureFacts* facts) const;
  // The same copy straight into a texture of `renderer`, never held twice in memory.
  TexturePtr loadTexture(SDL_Renderer* renderer, const std::string& path, PictureFacts* facts) const;
  // Keeps `reduced` (32-bit) as the copy of `path`; failures only mean no copy next time.
  void store(const std::string& path, const PictureFacts& facts, SDL_Surface* reduced) const;

 private:
  std::string entryFor(const std::string& path, std::string* stamp) const;
  void damaged(const std::string& entry) const;
  std::string dir_;
  LogFn log_;
};

}  // namespace bm

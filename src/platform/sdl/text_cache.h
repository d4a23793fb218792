#pragma once
// Text labels as textures: white glyphs (tinted by the vertex colour when drawn),
// rendered by the build's text raster (text_raster.h) at the real pixel size so text stays
// crisp, lines aligned within their block. Textures are kept by (text, pixel size, bold,
// alignment) under an LRU bound.
#include <SDL.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/text_raster.h"

namespace bm {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int lineSkip = 0;           // pixels from one line to the next
};

class TextCache {
 public:
  using LogFn = std::function<void(const std::string&)>;
  static constexpr std::size_t kMaxTextures = 256;
  enum class Align { Left, Center, Right };

  TextCache(SDL_Renderer* renderer, const std::string& assetsDir, LogFn log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // A texture for the text whose line height is `linePixels`; null texture when it
  // cannot be drawn (no font, empty text). Owned by the cache.
  TextTexture get(const std::string& text, int linePixels, bool bold, Align align);
  std::size_t size() const { return lru_.size(); }
  // Counts the calls of get(); dropUsedBefore(n) frees the textures not asked for since
  // uses() was n (those of a screen left).
  std::size_t uses() const { return uses_; }
  void dropUsedBefore(std::size_t uses);

 private:
  struct Entry {
    std::string key;
    TexturePtr owned;  // what `tex` shows
    TextTexture tex;
    std::size_t lastUse = 0;
  };
  // The texture, described in `*out` (left empty when nothing can be drawn).
  TexturePtr render(const std::string& text, int linePixels, bool bold, Align align, TextTexture* out);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextRaster> raster_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  std::size_t uses_ = 0;
};

}  // namespace bm

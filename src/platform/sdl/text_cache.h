#pragma once
// Text labels as textures: white glyphs (tinted by the vertex colour when drawn),
// rendered with SDL_ttf at the real pixel size so text stays crisp, lines aligned
// within their block. Textures are kept by (text, pixel size, bold, alignment)
// under an LRU bound; fonts likewise.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <list>
#include <string>
#include <unordered_map>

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
  static constexpr std::size_t kMaxFonts = 24;
  enum class Align { Left, Center, Right };

  TextCache(SDL_Renderer* renderer, std::string assetsDir, LogFn log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // A texture for the text whose line height is `linePixels`; null texture when it
  // cannot be drawn (no font, empty text). Owned by the cache.
  TextTexture get(const std::string& text, int linePixels, bool bold, Align align);
  std::size_t size() const { return lru_.size(); }

 private:
  struct Entry {
    std::string key;
    TextTexture tex;
  };
  TTF_Font* font(int linePixels, bool bold);
  std::string fontPath(bool bold) const;
  TextTexture render(const std::string& text, int linePixels, bool bold, Align align);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  LogFn log_;
  bool ttfReady_ = false;
  bool fontMissingLogged_ = false;
  double lineSkipPerPoint_[2] = {0, 0};  // measured once per face
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  struct FontEntry {
    long key;
    TTF_Font* font;
  };
  std::list<FontEntry> fonts_;
};

}  // namespace bm

/*
 * Turns strings into textures and keeps them in a list ordered by last use, with a map from key to
 * list entry. On a miss, get has render draw each line to its own surface, join them in one block
 * and upload that. The list entry owns the texture; callers receive a bare pointer, which dangles
 * once the entry is dropped.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bm {

namespace {
// Empty text gives one empty line, and a trailing newline adds another.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::string& assetsDir, LogFn log)
    : renderer_(renderer), raster_(makeTextRaster(assetsDir, std::move(log))) {}

TextCache::~TextCache() = default;

TexturePtr TextCache::render(const std::string& text, int linePixels, bool bold, Align align, TextTexture* out) {
  *out = {};
  if (!raster_ || !raster_->setSize(linePixels, bold)) return nullptr;
  const int skip = raster_->lineSkip();
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : splitLines(text)) {
    // An empty line keeps a null place, so the index still gives its row.
    rendered.push_back(line.empty() ? nullptr : raster_->renderLine(line));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  const int height = skip * int(rendered.size());
  if (width <= 0 || height <= 0) return nullptr;
  const SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return nullptr;
  // Clear white, not clear black: linear scaling mixes in the colour of clear pixels, which would
  // darken the glyphs' edges.
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i].get();
    if (!s) continue;
    int x = align == Align::Left ? 0 : align == Align::Right ? width - s->w : (width - s->w) / 2;
    SDL_Rect dst{x, int(i) * skip, s->w, s->h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, nullptr, block.get(), &dst);
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, block.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  *out = {texture.get(), width, height, skip};
  return texture;
}

TextTexture TextCache::get(const std::string& text, int linePixels, bool bold, Align align) {
  if (text.empty() || linePixels < 1) return {};
  // The text comes last, so no character in it can be mistaken for the fields before it.
  std::string key = std::to_string(linePixels) + (bold ? "b" : "r") + char('0' + int(align)) + '|' + text;
  ++uses_;
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    // Splicing moves the entry without invalidating the iterator held in the map.
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->lastUse = uses_;
    return it->second->tex;
  }
  TextTexture tex;
  TexturePtr owned = render(text, linePixels, bold, align, &tex);
  // A failed render is kept too, so it is not tried again while its entry lasts.
  lru_.push_front({key, std::move(owned), tex, uses_});
  byKey_[key] = lru_.begin();
  if (lru_.size() > kMaxTextures) {
    byKey_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return tex;
}

// With uses at 5, entries last used at 3 and 5 go and one at 7 stays.
void TextCache::dropUsedBefore(std::size_t uses) {
  while (!lru_.empty() && lru_.back().lastUse <= uses) {  // most recently used first
    byKey_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

}  // namespace bm

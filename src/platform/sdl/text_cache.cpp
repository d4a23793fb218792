#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/whole_file.h"

namespace bm {

namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
constexpr int kProbePoints = 100;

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

TextCache::TextCache(SDL_Renderer* renderer, std::string assetsDir, LogFn log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)) {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_ && log_) log_(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
}

TextCache::~TextCache() {
  lru_.clear();  // the textures before the fonts
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
  // TTF stays initialised: other caches in the process may still use it.
}

std::string TextCache::fontPath(bool bold) const {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::filesystem::path shipped = std::filesystem::path(assetsDir_) / "fonts" / file;
  std::error_code ec;
  if (std::filesystem::exists(shipped, ec)) return shipped.string();
  return std::string(kSystemFonts) + file;
}

TTF_Font* TextCache::font(int linePixels, bool bold) {
  if (!ttfReady_) return nullptr;
  const int face = bold ? 1 : 0;
  if (!fonts_[face]) {
    if (fontMissing_[face]) return nullptr;
    // From memory: a new size drops the font's glyphs, and each glyph loaded again from a
    // file costs a seek and a read through the platform's file layer (in a browser, script calls).
    const std::string path = fontPath(bold);
    // (Through readWholeFile, not a stream: the browser build links no C++ streams.)
    const std::optional<std::string> read = readWholeFile(path);
    if (read) fontBytes_[face].assign(read->begin(), read->end());
    SDL_RWops* rw = fontBytes_[face].empty() ? nullptr : SDL_RWFromConstMem(fontBytes_[face].data(), int(fontBytes_[face].size()));
    fonts_[face] = rw ? TTF_OpenFontRW(rw, 1, kProbePoints) : nullptr;
    if (!fonts_[face]) {
      if (!fontMissingLogged_ && log_) log_("text: no font at " + path + ": " + (rw ? TTF_GetError() : "cannot be read"));
      fontMissingLogged_ = true;
      fontMissing_[face] = true;
      return nullptr;
    }
    fontPoints_[face] = kProbePoints;
    lineSkipPerPoint_[face] = double(TTF_FontLineSkip(fonts_[face])) / kProbePoints;
  }
  // Point size whose line skip is the wanted line height.
  const int points = std::max(1, int(std::lround(linePixels / lineSkipPerPoint_[face])));
  if (points != fontPoints_[face]) {
    if (TTF_SetFontSize(fonts_[face], points) != 0) return nullptr;
    fontPoints_[face] = points;
  }
  return fonts_[face];
}

TexturePtr TextCache::render(const std::string& text, int linePixels, bool bold, Align align, TextTexture* out) {
  *out = {};
  TTF_Font* f = font(linePixels, bold);
  if (!f) return nullptr;
  const int skip = TTF_FontLineSkip(f);
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : splitLines(text)) {
    rendered.emplace_back(line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  const int height = skip * int(rendered.size());
  if (width <= 0 || height <= 0) return nullptr;
  const SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return nullptr;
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
  std::string key = std::to_string(linePixels) + (bold ? "b" : "r") + char('0' + int(align)) + '|' + text;
  ++uses_;
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->lastUse = uses_;
    return it->second->tex;
  }
  TextTexture tex;
  TexturePtr owned = render(text, linePixels, bold, align, &tex);
  lru_.push_front({key, std::move(owned), tex, uses_});
  byKey_[key] = lru_.begin();
  if (lru_.size() > kMaxTextures) {
    byKey_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return tex;
}

void TextCache::dropUsedBefore(std::size_t uses) {
  while (!lru_.empty() && lru_.back().lastUse <= uses) {  // most recently used first
    byKey_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

}  // namespace bm

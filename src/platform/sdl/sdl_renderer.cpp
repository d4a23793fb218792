#include "platform/sdl/sdl_renderer.h"


#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/image_api.h"

namespace bm {

Uint8 colorByte(float channel) {
  if (!(channel > 0)) return 0;
  if (channel >= 1) return 255;
  return Uint8(std::lround(channel * 255.0f));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetsDir, LogFn log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)), text_(renderer, assetsDir_, log_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [sprite, t] : textures_) releaseSprite(t);
  if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
  dropStill();
}

void SdlRenderer::releaseSprite(SpriteTexture& t) {
  for (auto& level : t.levels)
    for (SDL_Texture* tex : level)
      if (tex) SDL_DestroyTexture(tex);
  dropStretched(t);
  t = SpriteTexture{};
}

void SdlRenderer::dropPictures(SpriteTexture& t) {
  dropLevels(t);
  dropStretched(t);
}

void SdlRenderer::dropLevels(SpriteTexture& t) {
  for (auto& level : t.levels)
    for (SDL_Texture* tex : level)
      if (tex) SDL_DestroyTexture(tex);
  t.levels.clear();  // what was learnt of the picture (size, opacity) stays
}

void SdlRenderer::dropStretched(SpriteTexture& t) {
  for (Stretched& c : t.stretched) SDL_DestroyTexture(c.texture);
  t.stretched.clear();
}

namespace {
// The surface turned counter-clockwise on screen by quarter * 90 degrees (32-bit pixels, same format out).
SurfacePtr turned(SDL_Surface* src, int quarter) {
  const int w = src->w, h = src->h;
  const bool swap = quarter % 2 == 1;
  SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, swap ? h : w, swap ? w : h, 32, src->format->format));
  if (!dst) return nullptr;
  for (int y = 0; y < h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < w; ++x) {
      int dx = x, dy = y;
      if (quarter == 1) dx = y, dy = w - 1 - x;
      else if (quarter == 2) dx = w - 1 - x, dy = h - 1 - y;
      else if (quarter == 3) dx = h - 1 - y, dy = x;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch)[dx] = row[x];
    }
  }
  return dst;
}

// The screen rectangle of a picture at a right angle, and its whole pixels from rounded edges,
// so two pictures that meet on a seam meet on the same pixel (cutting the size instead would
// leave a pixel's gap between board tiles).
SDL_Rect pixelRect(const SDL_FPoint corners[4], SDL_FRect* dst) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  *dst = {x0, y0, x1 - x0, y1 - y0};
  const int left = int(std::lround(x0)), top = int(std::lround(y0));
  return {left, top, int(std::lround(x1)) - left, int(std::lround(y1)) - top};
}

struct Turn {
  bool rigid = false;  // neither sheared nor mirrored
  double degrees = 0;  // counter-clockwise on screen
  int quarter = -1;    // 0..3 when rigid and turned by a whole number of quarter turns
};
Turn turnOf(const Affine2D& m) {
  Turn t;
  const float norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  t.rigid = std::abs(m.a * m.c + m.b * m.d) <= 1e-4f * norm && m.a * m.d - m.b * m.c > 0;
  t.degrees = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979323846;
  const double quarters = std::round(t.degrees / 90.0);
  if (t.rigid && std::abs(t.degrees - quarters * 90.0) <= 0.01) t.quarter = ((int(quarters) % 4) + 4) % 4;
  return t;
}

// The one colour of a picture whose pixels are all the same.
bool uniformColor(const SDL_Surface* s, SDL_Color* out) {
  if (s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return false;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) return false;
  }
  SDL_GetRGBA(first, s->format, &out->r, &out->g, &out->b, &out->a);
  return true;
}

bool opaque(const SDL_Surface* s) {
  if (s->format->Amask == 0) return true;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

// A 24-bit picture as ARGB8888, as SDL_ConvertSurfaceFormat makes it: SDL takes a generic
// per-pixel path for these (some 30 ms for the menu's 4 Mpx background in a page).
SDL_Surface* argbFromRgb24(const SDL_Surface* src) {
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
    for (int x = 0; x < src->w; ++x, in += 3) out[x] = 0xFF000000u | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
  }
  return dst;
}
}  // namespace

SurfacePtr SdlRenderer::loadSurface(const Sprite& sprite) {
  SurfacePtr loaded;
  std::string problem;
  const ImageApi* img = imageApi(&problem);
  if (!img) {
    if (log_) log_("sprite " + sprite.name + ": no picture decoder: " + problem);
  } else if (sprite.png && !sprite.png->empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.png->data(), int(sprite.png->size()));
    loaded.reset(rw ? img->IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded && log_) log_("sprite " + sprite.name + ": picture cannot be read: " + SDL_GetError());
  } else if (!sprite.file.empty()) {
    const std::string path = (std::filesystem::path(assetsDir_) / sprite.file).string();
    loaded.reset(img->IMG_Load(path.c_str()));
    if (!loaded && log_) log_("sprite " + sprite.name + ": cannot load " + path + ": " + SDL_GetError());
  }
  if (!loaded || loaded->format->BytesPerPixel == 4) return loaded;  // 32-bit already: no second copy
  SDL_Surface* from = loaded.get();
  return SurfacePtr(from->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(from) && !SDL_MUSTLOCK(from)
                        ? argbFromRgb24(from)
                        : SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0));
}

namespace {
constexpr double kLargePicture = 1 << 18;  // pixels: a megabyte decoded

// The smallest halving of a width x height picture that is still at least its size on screen,
// `ratio` times smaller than the picture.
int halvingLevel(int width, int height, float ratio) {
  int level = 0;
  while (ratio >= float(2 << level) && (width >> (level + 1)) >= 1 && (height >> (level + 1)) >= 1) ++level;
  return level;
}

// The halving of a width x height picture drawn at screenW x screenH.
int levelOnScreen(int width, int height, float screenW, float screenH) {
  return halvingLevel(width, height, std::min(width / std::max(screenW, 1.0f), height / std::max(screenH, 1.0f)));
}
}  // namespace

int SdlRenderer::levelOf(const SpriteTexture& t, float screenW, float screenH) {
  if (t.width <= 0 || screenW <= 0 || screenH <= 0) return 0;
  return halvingLevel(t.width, t.height, std::min(t.width / screenW, t.height / screenH));
}

SDL_Texture* SdlRenderer::textureFor(const Sprite& sprite, float screenW, float screenH, int quarter) {
  const void* source = sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr;
  SpriteTexture& t = textures_[&sprite];
  if (t.source != source || t.file != sprite.file) {  // the picture was replaced
    releaseSprite(t);
    t.source = source;
    t.file = sprite.file;
  }
  t.used = frame_;
  if (t.failed) return nullptr;
  if (sprite.file.empty() && !sprite.png) {  // a placeholder
    t.failed = true;
    return nullptr;
  }

  int level = levelOf(t, screenW, screenH);
  if (int(t.levels.size()) > level && t.levels[level][quarter]) return t.levels[level][quarter];

  const std::string path = sprite.file.empty() || sprite.png ? std::string()
                                                              : (std::filesystem::path(assetsDir_) / sprite.file).string();
  if (pictures_ && !path.empty() && quarter == 0 && software_)  // unturned: straight into a texture
    if (SDL_Texture* tex = storedTexture(t, path, screenW, screenH)) return tex;
  SurfacePtr surface = pictureAt(t, sprite, path, screenW, screenH, &level);
  if (!surface) {
    t.failed = true;
    return nullptr;
  }
  if (quarter != 0) {
    if (SurfacePtr t90 = turned(surface.get(), quarter)) surface = std::move(t90);
  }
  if (wish_ && quarter == 0 && !t.uniform && double(surface->w) * surface->h >= kLargePicture) {
    // Only its copy at the size on screen is wanted: stretched from the picture directly, as the
    // renderer would stretch its texture, without holding the picture twice (as a texture too).
    made_ = copyOf(t, surface.get(), level, *wish_);
    return made_ ? made_->texture : nullptr;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface.get());
  surface.reset();
  if (!tex) {
    if (log_) log_("sprite " + sprite.name + ": no texture: " + SDL_GetError());
    t.failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  if (int(t.levels.size()) <= level) t.levels.resize(level + 1, {nullptr, nullptr, nullptr, nullptr});
  t.levels[level][quarter] = tex;
  return tex;
}

SDL_Texture* SdlRenderer::storedTexture(SpriteTexture& t, const std::string& path, float screenW, float screenH) {
  PictureFacts f;
  TexturePtr tex(pictures_->loadTexture(renderer_, path, &f));
  if (!tex || levelOnScreen(f.width, f.height, screenW, screenH) != f.level) return nullptr;
  t.width = f.width, t.height = f.height, t.opaque = f.opaque, t.uniform = f.uniform, t.pixel = f.pixel;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  if (int(t.levels.size()) <= f.level) t.levels.resize(f.level + 1, {nullptr, nullptr, nullptr, nullptr});
  if (t.levels[f.level][0]) SDL_DestroyTexture(t.levels[f.level][0]);
  t.levels[f.level][0] = tex.release();
  return t.levels[f.level][0];
}

SurfacePtr SdlRenderer::pictureAt(SpriteTexture& t, const Sprite& sprite, const std::string& path, float screenW,
                                  float screenH, int* level) {
  // A copy already reduced to this level or a finer one, from an earlier run, spares the
  // full-size decode (halving it on gives the same pixels as halving the decoded picture).
  SurfacePtr surface;
  bool cached = false;
  int have = 0;  // the level `surface` is at
  if (pictures_ && !path.empty()) {
    PictureFacts f;
    if (SurfacePtr copy{pictures_->load(path, &f)}) {
      const int want = levelOnScreen(f.width, f.height, screenW, screenH);
      if (f.level <= want) {
        surface = std::move(copy), cached = true, have = f.level, *level = want;
        t.width = f.width, t.height = f.height, t.opaque = f.opaque, t.uniform = f.uniform, t.pixel = f.pixel;
      }
    }
  }
  if (!surface) surface = loadSurface(sprite);
  if (!surface) return nullptr;
  if (t.width == 0) {
    t.width = surface->w;
    t.height = surface->h;
    t.opaque = opaque(surface.get());
    t.uniform = uniformColor(surface.get(), &t.pixel);
    *level = std::max(*level, levelOnScreen(t.width, t.height, screenW, screenH));
  }
  // Halve step by step: each linear step averages neighbours, so detail fades instead of aliasing.
  for (int k = have; k < *level; ++k) {
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, surface->w / 2), std::max(1, surface->h / 2), 32,
                                                   surface->format->format));
    if (!half || SDL_SoftStretchLinear(surface.get(), nullptr, half.get(), nullptr) != 0) break;
    surface = std::move(half);
    if (k + 1 == *level && !cached && pictures_ && !path.empty())  // a finer copy is kept as it is
      pictures_->store(path, {t.width, t.height, t.opaque, t.uniform, t.pixel, *level}, surface.get());
  }
#ifndef __EMSCRIPTEN__
  // Kept as it is too, so that a start whose pictures are all in the cache decodes none and
  // never loads the decoders. (A page links them, and its storage is the browser's.)
  if (*level == 0 && !cached && pictures_ && !path.empty())
    pictures_->store(path, {t.width, t.height, t.opaque, t.uniform, t.pixel, 0}, surface.get());
#endif
  return surface;
}

const SdlRenderer::Stretched* SdlRenderer::stretchedCopy(SpriteTexture& t, SDL_Texture* from, int w, int h,
                                                         int quarter, SDL_Rect crop, SDL_Color tint) {
  if (quarter != 0) crop = {0, 0, w, h};
  int level = 0;
  while (level < int(t.levels.size()) && t.levels[level][0] != from) ++level;
  if (level == int(t.levels.size())) return nullptr;  // not one of its levels
  const auto sameTint = [&](const SDL_Color& o) { return o.r == tint.r && o.g == tint.g && o.b == tint.b; };
  for (Stretched& c : t.stretched)
    if (c.level == level && c.w == w && c.h == h && c.quarter == quarter && SDL_RectEquals(&c.crop, &crop) &&
        sameTint(c.tint)) {
      c.used = frame_;
      return &c;
    }
  Uint32 format = 0;
  if (SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  const bool swap = quarter % 2 == 1;
  const int sw = swap ? h : w, sh = swap ? w : h;  // the size before the turn
  const int cw = quarter == 0 ? crop.w : sw, ch = quarter == 0 ? crop.h : sh;  // the size kept
  SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, cw, ch);
  if (!tex) return nullptr;
  // The same linear stretch the renderer would do on every copy, done once.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(from, 255);
  const SDL_Rect placed{-crop.x, -crop.y, sw, sh};
  SDL_RenderCopy(renderer_, from, nullptr, &placed);
  // An opaque picture is visible everywhere: unless it is to be turned, the stretch need not be
  // read back to find its visible part (for a backdrop's sheet, a screen's worth of pixels).
  const bool readBack = quarter != 0 || !t.opaque;
  std::vector<Uint32> pixels(readBack ? std::size_t(cw) * std::size_t(ch) : 0);
  const bool read =
      readBack && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), cw * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);  // still drawn itself when turned at other angles
  if (read && quarter != 0) {
    const SurfacePtr flat(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr t90 = flat ? turned(flat.get(), quarter) : nullptr;
    SDL_Texture* turnedTex = t90 ? SDL_CreateTextureFromSurface(renderer_, t90.get()) : nullptr;
    SDL_DestroyTexture(tex);
    if (!turnedTex) return nullptr;
    tex = turnedTex;
    std::memcpy(pixels.data(), t90->pixels, pixels.size() * 4);  // same format, pitch w * 4
  }
  // Blending leaves the screen alone under fully transparent pixels: copy only the part inside them.
  const int vw = crop.w, vh = crop.h;
  SDL_Rect visible{0, 0, vw, vh};
  if (read) {
    int x0 = vw, x1 = -1, y0 = vh, y1 = -1;
    for (int y = 0; y < vh; ++y)
      for (int x = 0; x < vw; ++x)
        if (pixels[std::size_t(y) * std::size_t(vw) + std::size_t(x)] >> 24) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return keep(t, {level, w, h, quarter, crop, tint, tex, visible, frame_});
}

const SdlRenderer::Stretched* SdlRenderer::keep(SpriteTexture& t, const Stretched& copy) {
  constexpr std::size_t kMaxSizes = 10;  // turned four ways, a pixel's rounding either side, turning
  if (t.stretched.size() >= kMaxSizes) {
    auto oldest = std::min_element(t.stretched.begin(), t.stretched.end(),
                                   [](const Stretched& a, const Stretched& b) { return a.used < b.used; });
    SDL_DestroyTexture(oldest->texture);
    t.stretched.erase(oldest);
  }
  t.stretched.push_back(copy);
  return &t.stretched.back();
}

const SdlRenderer::Stretched* SdlRenderer::copyOf(SpriteTexture& t, SDL_Surface* picture, int level, const Wish& wish) {
  const SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, wish.w, wish.h, 32, picture->format->format));
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(picture, nullptr, out.get(), nullptr) != 0) return nullptr;
  SDL_Rect visible{0, 0, wish.w, wish.h};  // blending leaves the screen alone under fully transparent pixels
  if (!t.opaque && out->format->Amask) {
    int x0 = wish.w, x1 = -1, y0 = wish.h, y1 = -1;
    for (int y = 0; y < wish.h; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + std::ptrdiff_t(y) * out->pitch);
      for (int x = 0; x < wish.w; ++x)
        if (row[x] & out->format->Amask) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, out.get());
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return keep(t, {level, wish.w, wish.h, 0, {0, 0, wish.w, wish.h}, {255, 255, 255, 255}, tex, visible, frame_});
}

SdlRenderer::Stretched* SdlRenderer::keptCopy(const Sprite& sprite, float screenW, float screenH, int w, int h,
                                              int quarter, const SDL_Rect& crop) {
  auto it = textures_.find(&sprite);
  if (it == textures_.end()) return nullptr;
  SpriteTexture& t = it->second;
  const void* source = sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr;
  if (t.failed || t.width == 0 || t.source != source || t.file != sprite.file) return nullptr;
  const SDL_Rect kept = quarter != 0 ? SDL_Rect{0, 0, w, h} : crop;
  const int level = levelOf(t, screenW, screenH);
  for (Stretched& c : t.stretched)
    if (c.level == level && c.w == w && c.h == h && c.quarter == quarter && SDL_RectEquals(&c.crop, &kept) &&
        c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255) {
      t.used = c.used = frame_;
      return &c;
    }
  return nullptr;
}

void SdlRenderer::quad(SDL_Texture* tex, const SDL_FPoint corners[4], Color color) {
  const SDL_Color c{colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)};
  if (c.a == 0) return;
  // Corners: top left, top right, bottom right, bottom left of the picture.
  static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], c, uv[i]};
  static constexpr int indices[6] = {0, 1, 2, 2, 3, 0};
  SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

void SdlRenderer::screenCorners(const DrawItem& item, const DrawList& list, SDL_FPoint out[4]) const {
  const float hw = item.sprite->width / 2, hh = item.sprite->height / 2;
  const Vec3 local[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
  for (int i = 0; i < 4; ++i) {
    Vec3 p = list.camera.worldToScreen(item.world.apply(local[i]), list.screenWidth, list.screenHeight);
    out[i] = {p.x, p.y};
  }
}

void SdlRenderer::drawSprite(const DrawItem& item, const DrawList& list) {
  const Sprite& s = *item.sprite;
  SDL_FPoint corners[4];
  screenCorners(item, list, corners);
  const float screenW = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  const float screenH = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
  if (screenW < 0.5f || screenH < 0.5f) return;
  const Affine2D& m = item.world;
  const Color c = item.color;
  if (colorByte(c.a) == 0) return;
  // Neither sheared nor mirrored, turned by a whole number of quarter turns: a plain
  // rectangle copy of a turned picture, the software renderer's fast path.
  const Turn turn = turnOf(m);
  if (turn.quarter < 0) {
    if (copiesOnly_) return;
    if (!turn.rigid || !software_ || !drawTurned(s, corners, screenW, screenH, turn.degrees, c, list))
      quad(textureFor(s, screenW, screenH), corners, c);
    return;
  }
  const int quarter = turn.quarter;
  SDL_FRect dst;
  const SDL_Rect px = pixelRect(corners, &dst);
  // Wholly off screen (the far copies of a tiled background): nothing to draw, no copy to make.
  if (px.x >= list.screenWidth || px.y >= list.screenHeight || px.x + px.w <= 0 || px.y + px.h <= 0) return;
  // Of unturned sheets far larger than the screen (dimming and fading overlays) only the part
  // on screen is kept; turned ones would cost more memory than they save.
  SDL_Rect crop{0, 0, px.w, px.h};
  const bool huge = double(px.w) * px.h > 2.0 * list.screenWidth * list.screenHeight;
  if (huge && quarter == 0) {
    const SDL_Rect screen{0, 0, list.screenWidth, list.screenHeight};
    SDL_Rect on{};
    if (!SDL_IntersectRect(&px, &screen, &on)) return;
    crop = {on.x - px.x, on.y - px.y, on.w, on.h};
  }
  const bool stretch = software_ && px.w > 0 && px.h > 0 && (!huge || quarter == 0);
  // One made before (a backdrop's sheet, whose picture is then freed) needs no picture.
  const Stretched* sized = stretch ? keptCopy(s, screenW, screenH, px.w, px.h, quarter, crop) : nullptr;
  // A stretched copy is turned after its stretch, so it starts from the unturned picture.
  const Wish wish{px.w, px.h};
  const bool whole = crop.x == 0 && crop.y == 0 && crop.w == px.w && crop.h == px.h;
  wish_ = stretch && !sized && quarter == 0 && whole ? &wish : nullptr;
  made_ = nullptr;
  SDL_Texture* tex = sized ? sized->texture : textureFor(s, screenW, screenH, stretch ? 0 : quarter);
  wish_ = nullptr;
  if (made_) sized = made_;
  if (!tex) {
    if (!copiesOnly_) fillRect(dst, c);
    return;
  }
  SpriteTexture& t = textures_[&s];
  if (software_ && t.uniform && !sized) {  // a flat sheet (fades, dimming): a filled rectangle, no picture
    if (copiesOnly_) return;
    const auto mod = [](Uint8 p, float ch) { return Uint8((p * colorByte(ch) + 127) / 255); };
    const Uint8 a = mod(t.pixel.a, c.a);
    if (a == 0) return;
    SDL_SetRenderDrawColor(renderer_, mod(t.pixel.r, c.r), mod(t.pixel.g, c.g), mod(t.pixel.b, c.b), a);
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer_, &px);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  if (!sized) {
    sized = stretch ? stretchedCopy(t, tex, px.w, px.h, quarter, crop) : nullptr;
    // A large picture (a logo, a panel) is not drawn at another size until the screen changes:
    // its copy is kept, its full size goes (made again should another size be asked for).
    if (sized && quarter == 0 && double(t.width) * t.height >= kLargePicture) dropLevels(t), tex = sized->texture;
    if (copiesOnly_) return;
    if (stretch && !sized && quarter != 0) tex = textureFor(s, screenW, screenH, quarter);
    if (!tex) return;
    if (sized) tex = sized->texture;
  }
  if (copiesOnly_) return;
  SDL_SetTextureBlendMode(tex, t.opaque && colorByte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, colorByte(c.r), colorByte(c.g), colorByte(c.b));
  SDL_SetTextureAlphaMod(tex, colorByte(c.a));
  if (sized) {
    const SDL_Rect& v = sized->visible;
    const SDL_Rect at{px.x + sized->crop.x + v.x, px.y + sized->crop.y + v.y, v.w, v.h};
    if (v.w > 0) SDL_RenderCopy(renderer_, tex, &v, &at);
  } else
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

bool SdlRenderer::drawTurned(const Sprite& s, const SDL_FPoint corners[4], float screenW, float screenH,
                             double degrees, Color c, const DrawList& list) {
  const int w = int(std::lround(screenW)), h = int(std::lround(screenH));
  if (w <= 0 || h <= 0 || double(w) * h > double(list.screenWidth) * list.screenHeight) return false;
  SDL_Texture* from = textureFor(s, screenW, screenH);
  SpriteTexture& t = textures_[&s];
  if (!from || t.uniform) return false;
  // Tinted in the copy: SDL's blend of an untinted picture is several times faster than its
  // tinted one (a turning tile's colour stays while it turns).
  const SDL_Color tint{colorByte(c.r), colorByte(c.g), colorByte(c.b), 255};
  const Stretched* sized = stretchedCopy(t, from, w, h, 0, {0, 0, w, h}, tint);
  if (!sized) return false;
  SDL_Texture* tex = sized->texture;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, colorByte(c.a));
  // Whole pixels, so that where SDL puts the turned picture stays within the item's bounds.
  const float cx = (corners[0].x + corners[2].x) / 2, cy = (corners[0].y + corners[2].y) / 2;
  const SDL_Rect at{int(std::lround(cx - w / 2.0f)), int(std::lround(cy - h / 2.0f)), w, h};
  // Sampled nearest, as the textured quad was: a picture turning for a few frames does not need
  // SDL's smooth turn, which costs the window twice as much.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  const bool drawn = SDL_RenderCopyEx(renderer_, tex, nullptr, &at, -degrees, nullptr, SDL_FLIP_NONE) == 0;
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return drawn;
}

bool SdlRenderer::textCorners(const DrawItem& item, const DrawList& list, SDL_FPoint out[4], TextTexture* texture) {
  // Pixel size of one line on screen: the label's size, times the world scale along
  // its y axis, times the camera's pixels per unit.
  const float scaleY = std::hypot(item.world.c, item.world.d);
  const float ppu = list.camera.pixelsPerUnit(list.screenHeight);
  const int linePixels = int(std::lround(item.textSize * scaleY * ppu));
  if (linePixels < 1) return false;
  {
    // Wholly off screen even at a size no text of this many bytes and lines reaches (a glyph is
    // narrower than two line heights): not rendered, since it would show nothing (the level
    // chooser's other pages hold hundreds of labels).
    std::size_t lines = 1, longest = 0, run = 0;
    for (char ch : item.text) {
      if (ch == '\n') ++lines, run = 0;
      else longest = std::max(longest, ++run);
    }
    const float w = 2.0f * item.textSize * float(longest), h = 2.0f * item.textSize * float(lines);
    const Vec3 reach[4] = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec3 p = list.camera.worldToScreen(item.world.apply(reach[i]), list.screenWidth, list.screenHeight);
      x0 = i ? std::min(x0, p.x) : p.x, x1 = i ? std::max(x1, p.x) : p.x;
      y0 = i ? std::min(y0, p.y) : p.y, y1 = i ? std::max(y1, p.y) : p.y;
    }
    if (x1 < 0 || y1 < 0 || x0 > float(list.screenWidth) || y0 > float(list.screenHeight)) return false;
  }
  TextTexture t = text_.get(item.text, linePixels, item.bold, TextCache::Align(int(item.align)));
  if (!t.texture || t.lineSkip <= 0) return false;
  // Local units per texture pixel, so that one line covers textSize.
  const float u = item.textSize / float(t.lineSkip);
  const float w = t.width * u, h = t.height * u;
  const float left = item.align == TextLabel::Align::Left ? 0 : item.align == TextLabel::Align::Right ? -w : -w / 2;
  const Vec3 local[4] = {{left, h / 2, 0}, {left + w, h / 2, 0}, {left + w, -h / 2, 0}, {left, -h / 2, 0}};
  for (int i = 0; i < 4; ++i) {
    Vec3 p = list.camera.worldToScreen(item.world.apply(local[i]), list.screenWidth, list.screenHeight);
    out[i] = {p.x, p.y};
  }
  if (texture) *texture = t;
  return true;
}

void SdlRenderer::drawTextItem(const DrawItem& item, const DrawList& list) {
  SDL_FPoint corners[4];
  TextTexture t;
  if (textCorners(item, list, corners, &t)) quad(t.texture, corners, item.color);
}

PixelRect SdlRenderer::boundsOf(const DrawItem& item, const DrawList& list) {
  SDL_FPoint c[4];
  if (item.sprite)
    screenCorners(item, list, c);
  else if (item.text.empty() || !textCorners(item, list, c, nullptr))
    return {};
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const SDL_FPoint& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // A pixel more each side: linear sampling and the cut to whole pixels reach that far; two
  // for a picture turned by SDL, which places it by whole pixels and sizes it by its own rounding.
  const int m = item.sprite && turnOf(item.world).quarter < 0 ? 2 : 1;
  static constexpr float kLimit = 1e6f;
  auto px = [](float v) { return int(std::clamp(v, -kLimit, kLimit)); };
  return {px(std::floor(x0)) - m, px(std::floor(y0)) - m, px(std::ceil(x1)) + m, px(std::ceil(y1)) + m};
}

std::size_t SdlRenderer::sheetsBeneath(const DrawList& list) const {
  std::size_t n = 0;
  for (; n < list.items.size() && list.items[n].sprite; ++n) {
    SDL_FPoint c[4];
    screenCorners(list.items[n], list, c);
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (const SDL_FPoint& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x1 - x0 < float(list.screenWidth) && y1 - y0 < float(list.screenHeight)) break;
  }
  return n;
}

bool SdlRenderer::drawBackdrop(const DrawList& list, std::size_t sheets) {
  if (!readyBackdrop(list, sheets)) return false;
  const SDL_Rect screen{0, 0, backdrop_.width, backdrop_.height};
  SDL_RenderCopy(renderer_, backdrop_.texture, &backdrop_.from, &screen);
  return true;
}

bool SdlRenderer::readyBackdrop(const DrawList& list, std::size_t sheets, bool noteOnly) {
  Backdrop& b = backdrop_;
  const Camera& cam = list.camera;
  bool same = b.width == list.screenWidth && b.height == list.screenHeight && b.items.size() == sheets &&
              b.camera.orthographicSize == cam.orthographicSize && b.camera.background == cam.background &&
              b.camera.position == cam.position && std::equal(b.items.begin(), b.items.end(), list.items.begin());
  for (std::size_t i = 0; same && i < sheets; ++i) {  // a replaced picture is noticed only when drawn
    const Sprite& s = *list.items[i].sprite;
    auto it = textures_.find(&s);
    same = it == textures_.end() ||  // not loaded yet (noted under a cover): nothing to replace
           (it->second.file == s.file && it->second.source == (s.png ? static_cast<const void*>(s.png.get()) : nullptr));
  }
  if (!same) {  // moving sheets are drawn directly; a backdrop waits until they stand still
    if (b.texture) SDL_DestroyTexture(b.texture);
    b = Backdrop{{list.items.begin(), list.items.begin() + long(sheets)}, cam, list.screenWidth, list.screenHeight};
    // Except a new screen's, which stand (its background): made now, their screen-size pictures
    // go before the screen's other pictures are made instead of after. Not beneath a cover: the
    // first frame is then one fill, shown at once (the page's first frame waited 150 ms for it).
    if (!screenStart_ || noteOnly) return false;
  }
  if (sheets == 0) return false;
  b.from = {0, 0, b.width, b.height};
  if (!b.texture) b.texture = sizedBackdrop(list, sheets);
  if (!b.texture) {
    // Each sheet's stretched copy first, its picture freed at once: the backdrop's own texture is
    // then not taken while a screen-size picture and its copy are held too.
    copiesOnly_ = true;
    for (std::size_t i = 0; i < sheets; ++i) {
      drawSprite(list.items[i], list);
      if (auto it = textures_.find(list.items[i].sprite); it != textures_.end()) dropLevels(it->second);
    }
    copiesOnly_ = false;
    b.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, b.width, b.height);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!b.texture || SDL_SetRenderTarget(renderer_, b.texture) != 0) {
      if (b.texture) SDL_DestroyTexture(b.texture);
      b.texture = nullptr;
      b.items.clear();
      return false;
    }
    const Color bg = cam.background;
    SDL_SetRenderDrawColor(renderer_, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < sheets; ++i) drawSprite(list.items[i], list);
    SDL_SetRenderTarget(renderer_, target);
    // The sheets' pictures and stretched copies are screen-size or more: made again (from the
    // picture cache) only if the sheets move.
    for (std::size_t i = 0; i < sheets; ++i) dropPictures(textures_[list.items[i].sprite]);
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
  }
  return true;
}

namespace {
// Whether the rectangles leave no pixel of a width x height screen uncovered.
bool coverScreen(const std::vector<SDL_Rect>& rects, int width, int height) {
  std::vector<int> xs{0, width}, ys{0, height};
  for (const SDL_Rect& r : rects) {
    xs.push_back(std::clamp(r.x, 0, width)), xs.push_back(std::clamp(r.x + r.w, 0, width));
    ys.push_back(std::clamp(r.y, 0, height)), ys.push_back(std::clamp(r.y + r.h, 0, height));
  }
  std::sort(xs.begin(), xs.end()), std::sort(ys.begin(), ys.end());
  for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
      if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
      const SDL_Point mid{xs[i], ys[j]};  // the cell's corner pixel stands for all of it
      if (std::none_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&mid, &r); }))
        return false;
    }
  return true;
}
}  // namespace

SDL_Texture* SdlRenderer::sizedBackdrop(const DrawList& list, std::size_t sheets) {
  if (!sized_ || !software_) return nullptr;
  const int width = backdrop_.width, height = backdrop_.height;
  std::vector<SizedPictures::Placed> placed;
  std::vector<SDL_Rect> rects;
  std::vector<std::pair<const Sprite*, SDL_Point>> facts;  // each sheet's picture and its full size
  SDL_Color tint{};
  for (std::size_t i = 0; i < sheets; ++i) {
    const DrawItem& item = list.items[i];
    SDL_FPoint corners[4];
    screenCorners(item, list, corners);
    SDL_FRect dst;
    const SDL_Rect px = pixelRect(corners, &dst);
    if (px.x >= width || px.y >= height || px.x + px.w <= 0 || px.y + px.h <= 0) continue;  // a far copy
    if (!item.sprite || item.sprite->png || item.sprite->file.empty()) return nullptr;
    const Color c = item.color;
    const SDL_Color t{colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)};
    if (placed.empty()) tint = t;
    // Opaque, unturned and alike: where they overlap, the one drawn later shows, as when each is drawn.
    if (t.a != 255 || t.r != tint.r || t.g != tint.g || t.b != tint.b || turnOf(item.world).quarter != 0) return nullptr;
    const std::string path = (std::filesystem::path(assetsDir_) / item.sprite->file).string();
    int fullW = 0, fullH = 0;
    const float screenW = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const float screenH = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    // Drawn at under half its size, the renderer samples a halving: that look is its own.
    if (!sized_->size(path, &fullW, &fullH) || fullW <= 0 || fullH <= 0 || screenW <= 0 || screenH <= 0 ||
        halvingLevel(fullW, fullH, std::min(fullW / screenW, fullH / screenH)) != 0)
      return nullptr;
    placed.push_back({path, px.x, px.y, px.w, px.h});
    rects.push_back(px);
    facts.push_back({item.sprite, {fullW, fullH}});
  }
  if (placed.empty() || !coverScreen(rects, width, height)) return nullptr;  // the background would show
  // In the canvas's byte order, which is the page frame's too: copied to it without reordering.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  const std::uint8_t rgb[3] = {tint.r, tint.g, tint.b};
  const bool drawn = SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0 &&
                     sized_->draw(placed, rgb, width, height, static_cast<std::uint8_t*>(pixels), pitch);
  if (pixels) SDL_UnlockTexture(tex);
  if (!drawn) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  for (const auto& [sprite, size] : facts) {  // what is known of the pictures answers the covers test
    SpriteTexture& t = textures_[sprite];
    if (t.source || t.file != sprite->file) {
      releaseSprite(t);
      t.file = sprite->file;
    }
    t.width = size.x, t.height = size.y, t.opaque = true, t.uniform = false, t.used = frame_;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  return tex;
}

bool SdlRenderer::coversOpaquely(const DrawItem& item, const DrawList& list, const PixelRect& area) {
  if (!item.sprite || colorByte(item.color.a) != 255 || turnOf(item.world).quarter < 0) return false;
  SDL_FPoint corners[4];
  screenCorners(item, list, corners);
  const float screenW = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
  const float screenH = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
  SDL_FRect dst;
  const SDL_Rect px = pixelRect(corners, &dst);
  if (px.x > area.x0 || px.y > area.y0 || px.x + px.w < area.x1 || px.y + px.h < area.y1) return false;
  // What is known of the picture answers without loading it again: the backdrop's sheets lie
  // under every region and have given their pictures up.
  const Sprite& sprite = *item.sprite;
  auto known = textures_.find(&sprite);
  const bool facts = known != textures_.end() && known->second.width > 0 && known->second.file == sprite.file &&
                     known->second.source == (sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr);
  if (!facts && !textureFor(sprite, screenW, screenH)) return false;
  const SpriteTexture& t = textures_[&sprite];
  return !t.failed && t.uniform && t.pixel.a == 255;  // filled with no blending: nothing beneath shows
}

void SdlRenderer::drawItems(const DrawList& list, const PixelRect* clip, std::size_t from, std::size_t to) {
  std::size_t first = from;
  // Beneath an opaque flat sheet over all of it (a fade at its darkest) nothing shows: not drawn,
  // on either renderer (with OpenGL, as in a page with WebGL, the first frame was the slowest).
  bool covered = false;
  // The backdrop's sheets are drawn whole from their backdrop: asking whether one covers the
  // rest would decode its picture before the backdrop is made from a copy at its size.
  const std::size_t sheets = software_ && from == 0 ? sheetsBeneath(list) : 0;
  {
    const PixelRect area = clip ? *clip : PixelRect{0, 0, list.screenWidth, list.screenHeight};
    for (std::size_t i = to; i-- > std::max(from, sheets) && !covered;)
      if (drawn_[i].bounds.x0 <= area.x0 && drawn_[i].bounds.y0 <= area.y0 && drawn_[i].bounds.x1 >= area.x1 &&
          drawn_[i].bounds.y1 >= area.y1 && coversOpaquely(list.items[i], list, area))
        first = i, covered = true;
  }
  if (software_ && from == 0) {
    // Covered, the sheets are only noted: their backdrop is made once they show, before the
    // still screen's picture and the other sprites' take their memory.
    if (covered) readyBackdrop(list, sheets, true);
    else if (drawBackdrop(list, sheets)) first = sheets;
  }
  if (from == 0 && first == 0 && !covered) {
    const Color bg = list.camera.background;
    SDL_SetRenderDrawColor(renderer_, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
    if (clip) {  // a clear ignores the clip rectangle
      const SDL_Rect r{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderClear(renderer_);
    }
  }
  for (std::size_t i = first; i < to; ++i) {
    if (clip && !drawn_[i].bounds.overlaps(*clip)) continue;
    const DrawItem& item = list.items[i];
    if (item.sprite)
      drawSprite(item, list);
    else if (!item.text.empty())
      drawTextItem(item, list);
  }
}

void SdlRenderer::dropUnused(unsigned long keepDraws) {
  std::unordered_set<const Sprite*> shown;
  for (const DrawnItem& d : drawn_) shown.insert(d.item.sprite);
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!shown.count(it->first) && it->second.used + keepDraws < frame_) {
      releaseSprite(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::draw(const DrawList& list) {
  constexpr unsigned long kKeepDraws = 240;  // a few seconds of animation, many of standing still
  if (++frame_ % 64 == 0) dropUnused(kKeepDraws);
  // A new screen: the pictures and texts only the one left showed go before it draws, since a
  // screen standing still draws nothing and would keep them for good.
  const bool newScene = list.scene != drawnScene_;
  drawnScene_ = list.scene;
  const std::size_t textUses = text_.uses();
  std::vector<DrawnItem> now;
  now.reserve(list.items.size());
  for (const DrawItem& item : list.items)
    now.push_back({item, item.sprite ? static_cast<const void*>(item.sprite->png.get()) : nullptr, boundsOf(item, list)});
  const Camera& cam = list.camera;
  const bool comparable = software_ && regionsOn_ && drawnValid_ && drawnW_ == list.screenWidth &&
                          drawnH_ == list.screenHeight && drawnOutputW_ == list.outputWidth() &&
                          drawnOutputH_ == list.outputHeight() && drawnViewX_ == list.viewX &&
                          drawnViewY_ == list.viewY && drawnCamera_.orthographicSize == cam.orthographicSize &&
                          drawnCamera_.background == cam.background && drawnCamera_.position == cam.position;
  Changes changes = comparable ? changedRegions(drawn_, now, list.screenWidth, list.screenHeight) : Changes{true, {}};
  // A picture loaded from a file can be replaced under the same name: such a change is rare.
  for (std::size_t i = 0; !changes.whole && i < now.size(); ++i) {
    const Sprite* sprite = now[i].item.sprite;
    if (!sprite) continue;
    auto it = textures_.find(sprite);
    if (it != textures_.end() && it->second.file != sprite->file) changes = {true, {}};
  }
  drawn_ = std::move(now);
  screenStart_ = newScene;
  if (newScene) {  // before this screen's own pictures are made
    dropUnused(0);
    text_.dropUsedBefore(textUses);
  }
  drawnCamera_ = cam;
  drawnW_ = list.screenWidth;
  drawnH_ = list.screenHeight;
  drawnOutputW_ = list.outputWidth();
  drawnOutputH_ = list.outputHeight();
  drawnViewX_ = list.viewX;
  drawnViewY_ = list.viewY;
  drawnValid_ = true;
  regions_ = changes.regions;
  whole_ = changes.whole;
  // Pillarbox or letterbox: the scene draws in its area (a viewport, which also clips it),
  // the rest of the output shows the camera's background.
  const bool boxed = list.boxed();
  if (boxed) {
    if (changes.whole) {
      const Color bg = cam.background;
      SDL_SetRenderDrawColor(renderer_, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
      SDL_RenderClear(renderer_);
    }
    const SDL_Rect view{list.viewX, list.viewY, list.screenWidth, list.screenHeight};
    SDL_RenderSetViewport(renderer_, &view);
  }
  const std::size_t count = list.items.size();
  if (changes.whole) {
    const std::size_t top = software_ && regionsOn_ ? topSheet(list) : 0;
    if (top == 0) dropStill();
    if (top > 0 && drawStill(list, top))
      drawItems(list, nullptr, top, count);
    else
      drawItems(list, nullptr, 0, count);
  } else {
    for (const PixelRect& r : regions_) {  // clip rectangles are the viewport's
      const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_RenderSetClipRect(renderer_, &clip);
      drawItems(list, &r, 0, count);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (!boxed) return;
  SDL_RenderSetViewport(renderer_, nullptr);
  for (PixelRect& r : regions_) r.x0 += list.viewX, r.x1 += list.viewX, r.y0 += list.viewY, r.y1 += list.viewY;
}

std::size_t SdlRenderer::topSheet(const DrawList& list) const {
  const std::size_t sheets = sheetsBeneath(list);
  for (std::size_t i = drawn_.size(); i-- > sheets;) {
    const PixelRect& b = drawn_[i].bounds;
    if (drawn_[i].item.sprite && b.x0 <= 0 && b.y0 <= 0 && b.x1 >= list.screenWidth && b.y1 >= list.screenHeight)
      return i;
  }
  return 0;
}

void SdlRenderer::dropStill() {
  if (still_.texture) SDL_DestroyTexture(still_.texture);
  still_ = Still{};
}

bool SdlRenderer::stillWorthIt(const DrawList& list, std::size_t top) const {
  // A still costs a screen of memory and its copy a screen of pixels a frame; without it the
  // items beneath are drawn again each frame, their area of pixels (the backdrop is copied
  // either way). Few and small (a menu's buttons), they are the cheaper.
  double area = 0;
  for (std::size_t i = sheetsBeneath(list); i < top; ++i) {
    const PixelRect& b = drawn_[i].bounds;
    const int w = std::min(b.x1, list.screenWidth) - std::max(b.x0, 0);
    const int h = std::min(b.y1, list.screenHeight) - std::max(b.y0, 0);
    if (w > 0 && h > 0) area += double(w) * h;
  }
  return area > double(list.screenWidth) * list.screenHeight;
}

bool SdlRenderer::drawStill(const DrawList& list, std::size_t top) {
  if (!stillWorthIt(list, top)) {
    dropStill();
    return false;
  }
  Still& s = still_;
  const Camera& cam = list.camera;
  const bool same = s.width == list.screenWidth && s.height == list.screenHeight && s.items.size() == top &&
                    s.camera.orthographicSize == cam.orthographicSize && s.camera.background == cam.background &&
                    s.camera.position == cam.position && std::equal(s.items.begin(), s.items.end(), drawn_.begin());
  if (!same) {  // the screen beneath moves: drawn directly until it stands still
    dropStill();
    s = Still{{drawn_.begin(), drawn_.begin() + long(top)}, cam, list.screenWidth, list.screenHeight, nullptr};
    return false;
  }
  if (!s.texture) {
    // The backdrop first: its making frees the sheets' screen-size pictures before the still's
    // own screen of pixels is taken.
    if (software_) readyBackdrop(list, sheetsBeneath(list));
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.width, s.height);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!s.texture || SDL_SetRenderTarget(renderer_, s.texture) != 0) {
      dropStill();
      return false;
    }
    drawItems(list, nullptr, 0, top);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
  }
  const SDL_Rect screen{0, 0, s.width, s.height};
  SDL_RenderCopy(renderer_, s.texture, nullptr, &screen);
  return true;
}

void SdlRenderer::overRegions(const std::function<void()>& draw) {
  if (whole_) {
    draw();
    return;
  }
  for (const PixelRect& r : regions_) {
    const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    draw();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::fillRect(const SDL_FRect& rect, Color color) {
  SDL_SetRenderDrawColor(renderer_, colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a));
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::drawText(const std::string& text, int linePixels, float x, float y, Color color, bool bold,
                           TextLabel::Align align) {
  TextTexture t = text_.get(text, linePixels, bold, TextCache::Align(int(align)));
  if (!t.texture) return;
  const float left = align == TextLabel::Align::Left ? x : align == TextLabel::Align::Right ? x - t.width : x - t.width / 2.0f;
  const float top = y - t.height / 2.0f;
  const SDL_FPoint corners[4] = {
      {left, top}, {left + t.width, top}, {left + t.width, top + t.height}, {left, top + t.height}};
  quad(t.texture, corners, color);
}

}  // namespace bm

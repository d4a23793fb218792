/*
 * Turns the pictures of sprites into SDL textures and keeps them per sprite in two forms: levels,
 * halved step by step from full size, and copies stretched to an exact pixel size. A draw asks
 * keptCopy first, then textureFor, which takes a level already held, a stored picture or a fresh
 * decode; stretchedCopy makes the sized copy from that level. The facts learnt of a picture (size,
 * opacity, flat colour) outlive its textures, because choosing a level needs the full size.
 * Entries and copies carry the frame of their last use, by which dropUnused and keep choose what
 * goes.
 */
#include "platform/sdl/sprite_textures.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/sprite.h"
#include "platform/sdl/image_api.h"
#include "platform/sdl/picture_levels.h"
#include "platform/sdl/surface_pixels.h"

namespace bm {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::string assetsDir, LogFn log, bool software)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)), software_(software) {}

// Looking an entry up does not count as use, so it does not hold off dropUnused.
SpriteTextures::SpriteTexture* SpriteTextures::find(const Sprite* sprite) {
  auto it = textures_.find(sprite);
  return it == textures_.end() ? nullptr : &it->second;
}

// Compares the buffer's address and the file name, not the picture's contents: a new picture is
// noticed when it comes in another buffer or under another name.
bool SpriteTextures::current(const SpriteTexture& t, const Sprite& sprite) {
  return t.file == sprite.file && t.source == (sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr);
}

// An entry can hold nothing but facts, after dropPictures or a failed load; that counts as no
// pictures.
bool SpriteTextures::holdsPictures(const Sprite* sprite) const {
  auto it = textures_.find(sprite);
  return it != textures_.end() && (!it->second.levels.empty() || !it->second.stretched.empty());
}

// Forgets the facts too, and a remembered failure, so that a replaced picture is measured and
// loaded from the start.
void SpriteTextures::release(SpriteTexture& t) { t = SpriteTexture{}; }

void SpriteTextures::dropPictures(SpriteTexture& t) {
  dropLevels(t);
  t.stretched.clear();
}

// The stretched copies stay as well: keptCopy can go on serving them without a level, since it
// works out the level number from the remembered size.
void SpriteTextures::dropLevels(SpriteTexture& t) {
  t.levels.clear();  // what was learnt of the picture (size, opacity) stays
}

// The sprite's own PNG bytes come before its file. The result has four bytes per pixel or is null,
// which the halving and the pixel scans rely on.
SurfacePtr SpriteTextures::loadSurface(const Sprite& sprite) {
  SurfacePtr loaded;
  std::string problem;
  const ImageApi* img = imageApi(&problem);
  if (!img) {
    if (log_) log_("sprite " + sprite.name + ": no picture decoder: " + problem);
  } else if (sprite.png && !sprite.png->empty()) {
    // SDL reads the sprite's bytes in place, without copying them; the 1 in the next call makes
    // the decoder close this stream, whether or not it succeeds.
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
  // The direct path is for plain pixel rows. A colour key has to become transparency and some
  // surfaces must be locked before reading, so those go through SDL's converter.
  if (from->format->format == SDL_PIXELFORMAT_RGB24 && !SDL_HasColorKey(from) && !SDL_MUSTLOCK(from))
    return argbFromRgb24(from);
  return SurfacePtr(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0));
}

// The side shrunk less decides, so that neither loses detail it needs: 1024x512 shown at 256x256
// gives ratios 4 and 2, and 2 counts. A picture not measured yet gives level 0, which pictureAt
// corrects.
int SpriteTextures::levelOf(const SpriteTexture& t, float screenW, float screenH) {
  if (t.width <= 0 || screenW <= 0 || screenH <= 0) return 0;
  return halvingLevel(t.width, t.height, std::min(t.width / screenW, t.height / screenH));
}

// Returns the level fitting the size on screen, loading it if needed. With a wish, a large picture
// may instead become a stretched copy straight away: made then receives the copy, the result is
// that copy's texture, and no level is kept. Null means there is nothing to draw.
SDL_Texture* SpriteTextures::textureFor(const Sprite& sprite, float screenW, float screenH, int quarter,
                                        const Wish* wish, const Stretched** made) {
  const void* source = sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr;
  SpriteTexture& t = textures_[&sprite];
  if (t.source != source || t.file != sprite.file) {  // the picture was replaced
    release(t);
    t.source = source;
    t.file = sprite.file;
  }
  t.used = frame_;
  // A failure is remembered until the picture is replaced or the entry dropped; otherwise a
  // missing file would be tried again at each draw.
  if (t.failed) return nullptr;
  if (sprite.file.empty() && !sprite.png) {  // a placeholder
    t.failed = true;
    return nullptr;
  }

  int level = levelOf(t, screenW, screenH);
  if (int(t.levels.size()) > level && t.levels[level][quarter]) return t.levels[level][quarter].get();

  // Empty for a picture held in memory, which keeps such pictures out of the store both when
  // reading and when writing.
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
  // Flat pictures are left out because the software renderer fills a rectangle for them and needs
  // no copy. The size tested is that after halving.
  if (wish && quarter == 0 && !t.uniform && double(surface->w) * surface->h >= kLargePicture) {
    // Only its copy at the size on screen is wanted: stretched from the picture directly, as the
    // renderer would stretch its texture, without holding the picture twice (as a texture too).
    const Stretched* copy = copyOf(t, surface.get(), level, *wish);
    if (made) *made = copy;
    return copy ? copy->texture.get() : nullptr;
  }
  TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  surface.reset();
  if (!tex) {
    if (log_) log_("sprite " + sprite.name + ": no texture: " + SDL_GetError());
    t.failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  // Finer levels not asked for stay as empty slots: a first use at level 2 makes three slots and
  // fills the last, hence the null test in the lookup above.
  if (int(t.levels.size()) <= level) t.levels.resize(level + 1);
  t.levels[level][quarter] = std::move(tex);
  return t.levels[level][quarter].get();
}

// Takes a stored picture only if it is at exactly the wanted level, as a texture is not halved
// further here. Otherwise the entry is left untouched and pictureAt, which can halve a finer one,
// takes over.
SDL_Texture* SpriteTextures::storedTexture(SpriteTexture& t, const std::string& path, float screenW, float screenH) {
  PictureFacts f;
  TexturePtr tex(pictures_->loadTexture(renderer_, path, &f));
  if (!tex || levelOnScreen(f.width, f.height, screenW, screenH) != f.level) return nullptr;
  t.width = f.width, t.height = f.height, t.opaque = f.opaque, t.uniform = f.uniform, t.pixel = f.pixel;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  if (int(t.levels.size()) <= f.level) t.levels.resize(f.level + 1);
  t.levels[f.level][0] = std::move(tex);
  return t.levels[f.level][0].get();
}

// Gives the picture halved to the wanted level, and corrects level when the size was not known
// before. A copy stored at level 1 when 3 is wanted is halved twice more; one stored at level 2
// when 1 is wanted is too coarse, so the picture is decoded in full.
SurfacePtr SpriteTextures::pictureAt(SpriteTexture& t, const Sprite& sprite, const std::string& path, float screenW,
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
  // Measured once, on the full-size picture, before any halving; a later reload skips the scans.
  if (t.width == 0) {
    t.width = surface->w;
    t.height = surface->h;
    t.opaque = opaque(surface.get());
    t.uniform = uniformColor(surface.get(), &t.pixel);
    *level = std::max(*level, levelOnScreen(t.width, t.height, screenW, screenH));
  }
  // Halve step by step: each linear step averages neighbours, so detail fades instead of aliasing.
  for (int k = have; k < *level; ++k) {
    // Sides round down but never reach zero: 5x1 becomes 2x1, then 1x1.
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, surface->w / 2), std::max(1, surface->h / 2), 32,
                                                   surface->format->format));
    // On failure the finer picture is used in this level's place, and it is not stored, since
    // storing comes after this step.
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

// Finds or makes the copy of a level at w x h pixels, its size after the turn. from must be one of
// the entry's unturned levels; null otherwise, or when SDL cannot make the copy.
const SpriteTextures::Stretched* SpriteTextures::stretchedCopy(SpriteTexture& t, SDL_Texture* from, int w, int h,
                                                         int quarter, SDL_Rect crop, SDL_Color tint,
                                                         bool keepPixels) {
  if (quarter != 0) crop = {0, 0, w, h};
  // Pixels are kept for whole, unturned copies alone, because turnHere expects exactly w * h of
  // them.
  keepPixels = keepPixels && quarter == 0 && crop.x == 0 && crop.y == 0 && crop.w == w && crop.h == h;
  int level = 0;
  while (level < int(t.levels.size()) && t.levels[level][0].get() != from) ++level;
  if (level == int(t.levels.size())) return nullptr;  // not one of its levels
  // Alpha is left out: fading is applied when the copy is drawn, so one copy serves all degrees of
  // it.
  const auto sameTint = [&](const SDL_Color& o) { return o.r == tint.r && o.g == tint.g && o.b == tint.b; };
  for (Stretched& c : t.stretched)
    if (c.level == level && c.w == w && c.h == h && c.quarter == quarter && SDL_RectEquals(&c.crop, &crop) &&
        sameTint(c.tint)) {
      c.used = frame_;
      // If the read fails the copy is still returned without pixels, and drawTurned lets SDL turn
      // it instead.
      if (keepPixels && c.pixels.empty()) {  // made to be drawn unturned: read now
        std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        const bool read = SDL_SetRenderTarget(renderer_, c.texture.get()) == 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, target);
        if (read) c.pixels = std::move(pixels);
      }
      return &c;
    }
  Uint32 format = 0;
  if (SDL_QueryTexture(from, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  const bool swap = quarter % 2 == 1;
  // For a copy of 40x100 turned by one quarter, the picture is stretched to 100x40 first and the
  // turn then makes it 40x100.
  const int sw = swap ? h : w, sh = swap ? w : h;  // the size before the turn
  const int cw = quarter == 0 ? crop.w : sw, ch = quarter == 0 ? crop.h : sh;  // the size kept
  TexturePtr tex(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, cw, ch));
  if (!tex) return nullptr;
  // The same linear stretch the renderer would do on every copy, done once.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex.get());
  // Without blending the alpha values are copied as they are, instead of being mixed with whatever
  // the new texture holds.
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(from, 255);
  // Shifts the sheet so that the crop lands at the origin: for a crop at 100,50 it is placed at
  // -100,-50, and the target's edges cut off the rest.
  const SDL_Rect placed{-crop.x, -crop.y, sw, sh};
  SDL_RenderCopy(renderer_, from, nullptr, &placed);
  // An opaque picture is visible everywhere: unless it is to be turned, the stretch need not be
  // read back to find its visible part (for a backdrop's sheet, a screen's worth of pixels).
  const bool readBack = quarter != 0 || !t.opaque || keepPixels;
  std::vector<Uint32> pixels(readBack ? std::size_t(cw) * std::size_t(ch) : 0);
  // Must come before the old target is restored, since SDL reads from the current one.
  const bool read =
      readBack && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), cw * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);  // still drawn itself when turned at other angles
  if (read && quarter != 0) {
    // This surface borrows the pixels rather than copying them, so the vector must not change
    // until the turn is done.
    const SurfacePtr flat(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888));
    const SurfacePtr t90 = flat ? turned(flat.get(), quarter) : nullptr;
    tex.reset(t90 ? SDL_CreateTextureFromSurface(renderer_, t90.get()) : nullptr);
    if (!tex) return nullptr;
    // The scan below must see the turned picture, whose rows are w long. The pixel count is the
    // same either way, so the vector still fits.
    std::memcpy(pixels.data(), t90->pixels, pixels.size() * 4);  // same format, pitch w * 4
  }
  // Blending leaves the screen alone under fully transparent pixels: copy only the part inside them.
  const int vw = crop.w, vh = crop.h;
  SDL_Rect visible{0, 0, vw, vh};
  if (read) {
    // The bounds start inside out, so the first visible pixel sets them; x1 still at -1 means none
    // was found and the draw is skipped. Visible columns 3 to 7 give x 3 and width 5.
    int x0 = vw, x1 = -1, y0 = vh, y1 = -1;
    for (int y = 0; y < vh; ++y)
      for (int x = 0; x < vw; ++x)
        if (pixels[std::size_t(y) * std::size_t(vw) + std::size_t(x)] >> 24) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  if (!(read && keepPixels)) pixels = {};
  return keep(t, {level, w, h, quarter, crop, tint, std::move(tex), visible, frame_, std::move(pixels)});
}

// Makes room by dropping the copy unused for longest. That may be one handed out earlier, so a
// returned pointer should not be held across another call.
const SpriteTextures::Stretched* SpriteTextures::keep(SpriteTexture& t, Stretched copy) {
  constexpr std::size_t kMaxSizes = 10;  // turned four ways, a pixel's rounding either side, turning
  if (t.stretched.size() >= kMaxSizes) {
    auto oldest = std::min_element(t.stretched.begin(), t.stretched.end(),
                                   [](const Stretched& a, const Stretched& b) { return a.used < b.used; });
    t.stretched.erase(oldest);
  }
  t.stretched.push_back(std::move(copy));
  return &t.stretched.back();
}

// Does in memory what stretchedCopy does with the renderer, for a picture that never becomes a
// texture at its own size. Null if a surface or texture cannot be made; the entry is not marked as
// failed, so a later draw tries again.
const SpriteTextures::Stretched* SpriteTextures::copyOf(SpriteTexture& t, SDL_Surface* picture, int level, const Wish& wish) {
  const SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, wish.w, wish.h, 32, picture->format->format));
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(picture, nullptr, out.get(), nullptr) != 0) return nullptr;
  SDL_Rect visible{0, 0, wish.w, wish.h};  // blending leaves the screen alone under fully transparent pixels
  // A format without an alpha mask has no transparent pixels to look for.
  if (!t.opaque && out->format->Amask) {
    int x0 = wish.w, x1 = -1, y0 = wish.h, y1 = -1;
    for (int y = 0; y < wish.h; ++y) {
      // Rows are stepped by the pitch, which may be longer than the width times four.
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) + std::ptrdiff_t(y) * out->pitch);
      for (int x = 0; x < wish.w; ++x)
        if (row[x] & out->format->Amask) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    visible = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, out.get()));
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  // Filed as untinted, unturned and whole, under the level levelOf will compute, so that keptCopy
  // finds it at the next draw.
  return keep(t, {level, wish.w, wish.h, 0, {0, 0, wish.w, wish.h}, {255, 255, 255, 255}, std::move(tex), visible,
                  frame_, {}});
}

// Finds a copy without loading anything or adding an entry, so it works after the levels are
// dropped. A replaced picture gives null, which leads the caller to textureFor, where the old
// entry is cleared.
SpriteTextures::Stretched* SpriteTextures::keptCopy(const Sprite& sprite, float screenW, float screenH, int w, int h,
                                              int quarter, const SDL_Rect& crop) {
  auto it = textures_.find(&sprite);
  if (it == textures_.end()) return nullptr;
  SpriteTexture& t = it->second;
  const void* source = sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr;
  if (t.failed || t.width == 0 || t.source != source || t.file != sprite.file) return nullptr;
  // The same rule as in stretchedCopy: turned copies are kept whole, whatever crop was asked for.
  const SDL_Rect kept = quarter != 0 ? SDL_Rect{0, 0, w, h} : crop;
  const int level = levelOf(t, screenW, screenH);
  // Copies made with a tint are passed over: drawSprite applies the colour itself and would tint
  // them twice.
  for (Stretched& c : t.stretched)
    if (c.level == level && c.w == w && c.h == h && c.quarter == quarter && SDL_RectEquals(&c.crop, &kept) &&
        c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255) {
      // Marks both, as dropUnused goes by the entry's last use and keep by the copy's.
      t.used = c.used = frame_;
      return &c;
    }
  return nullptr;
}


void SpriteTextures::dropUnused(unsigned long keepDraws, const std::unordered_set<const Sprite*>& shown) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // With keepDraws 100, an entry last used at 50 goes once frame_ reaches 151, unless it is in
    // shown. Adding rather than subtracting keeps the unsigned numbers from wrapping during the
    // first frames.
    if (!shown.count(it->first) && it->second.used + keepDraws < frame_)
      it = textures_.erase(it);
    else
      ++it;
  }
}

}  // namespace bm

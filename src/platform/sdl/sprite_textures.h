#pragma once
// The pictures of the sprites drawn, held as textures of one SDL_Renderer: each picture at its
// full size and at halvings made on demand (level k is 1/2^k), so that large art drawn small is
// sampled from a copy near its screen size (crisper, and far cheaper for the software renderer),
// turned by right angles, and, on the software renderer, copies already stretched to a size on
// screen. Every texture is owned here; a sprite's go when its picture is replaced, on a drop,
// or after it has been out of sight for a while.
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_owners.h"

namespace bm {

struct Sprite;

class SpriteTextures {
 public:
  using LogFn = std::function<void(const std::string&)>;
  // A copy of one level stretched to a size on screen and then turned (software renderer).
  struct Stretched {
    int level = -1;  // of the unturned picture it was made from: it outlives that level's texture
    int w = 0, h = 0;  // on screen, after the turn
    int quarter = 0;
    SDL_Rect crop{};  // the part of the w x h stretch it holds: all of it, or what lies on screen
    SDL_Color tint{255, 255, 255, 255};  // the colour it was multiplied by (turning sprites only)
    TexturePtr texture;
    SDL_Rect visible{};      // the part not fully transparent
    unsigned long used = 0;  // frame it was last drawn in
    std::vector<Uint32> pixels;  // ARGB8888, w pixels a row: kept for a copy that turns
  };
  // One sprite's picture: what is known of it and its textures.
  struct SpriteTexture {
    const void* source = nullptr;  // the PNG bytes or file it came from, to notice a replaced picture
    std::string file;
    unsigned long used = 0;        // draw it was last asked for in
    bool failed = false;           // cannot be loaded: draw a flat quad
    bool opaque = false;           // no pixel lets the background through
    bool uniform = false;          // every pixel the same: drawn as a filled rectangle
    SDL_Color pixel{};             // that pixel, when uniform
    int width = 0, height = 0;     // full size in pixels
    std::vector<std::array<TexturePtr, 4>> levels;  // per level, turned by 0, 90, 180, 270 degrees
    std::vector<Stretched> stretched;               // least recently drawn dropped first
  };
  // A copy the size drawSprite wishes for, which textureFor makes straight from a large picture.
  struct Wish {
    int w = 0, h = 0;
  };

  SpriteTextures(SDL_Renderer* renderer, std::string assetsDir, LogFn log, bool software);

  // Keeps pictures reduced to their size on screen in `dir` from one run to the next.
  void setPictureCache(std::string dir) { pictures_ = std::make_unique<PictureCache>(std::move(dir), log_); }
  // Counts the draws, by which pictures out of sight are dropped; returns the new count.
  unsigned long nextFrame() { return ++frame_; }
  unsigned long frame() const { return frame_; }

  // `quarter`: the picture turned counter-clockwise by that many quarter turns, so that
  // sprites at right angles (the board's tiles) draw as plain rectangle copies.
  // `wish` (unturned, large pictures): only the copy stretched to that size is made, set in `*made`.
  SDL_Texture* textureFor(const Sprite& sprite, float screenW, float screenH, int quarter = 0,
                          const Wish* wish = nullptr, const Stretched** made = nullptr);
  // `from` is the unturned level: stretching it before turning it keeps a straight pipe
  // the same in both orientations (the linear stretch is not the same along x and y).
  // `crop` (unturned only): keep only that part of the stretch.
  // `tint`: multiplied in (its alpha is ignored). `keepPixels` (unturned): its pixels kept too.
  const Stretched* stretchedCopy(SpriteTexture& t, SDL_Texture* from, int w, int h, int quarter, SDL_Rect crop,
                                 SDL_Color tint = {255, 255, 255, 255}, bool keepPixels = false);
  // A stretched copy made earlier for that size on screen, found without loading the picture.
  Stretched* keptCopy(const Sprite& sprite, float screenW, float screenH, int w, int h, int quarter,
                      const SDL_Rect& crop);

  // The entry of `sprite`, made empty when there is none.
  SpriteTexture& of(const Sprite* sprite) { return textures_[sprite]; }
  SpriteTexture* find(const Sprite* sprite);
  // Whether `t` was made from the picture `sprite` has now.
  static bool current(const SpriteTexture& t, const Sprite& sprite);

  void release(SpriteTexture& t);       // the textures and what is known of the picture
  void dropPictures(SpriteTexture& t);  // the textures, not what is known of the picture
  void dropLevels(SpriteTexture& t);    // the levels only: stretched copies stay
  // Frees the pictures of sprites out of sight for more than `keepDraws` draws, not those in `shown`.
  void dropUnused(unsigned long keepDraws, const std::unordered_set<const Sprite*>& shown);

  std::size_t size() const { return textures_.size(); }
  // Whether any picture of `sprite` (a level or a stretched copy) is held in memory.
  bool holdsPictures(const Sprite* sprite) const;

 private:
  SurfacePtr loadSurface(const Sprite& sprite);
  // The texture the picture cache holds for `path`, when it is at the level drawn at that size
  // on screen; placed among the sprite's levels.
  SDL_Texture* storedTexture(SpriteTexture& t, const std::string& path, float screenW, float screenH);
  // The picture at `*level` (a finer one kept in the cache, or decoded and halved; what it
  // learns of the picture can raise the level), unturned; kept in the cache on the way.
  SurfacePtr pictureAt(SpriteTexture& t, const Sprite& sprite, const std::string& path, float screenW, float screenH,
                       int* level);
  // The copy kept, the least recently drawn dropped when there are many.
  const Stretched* keep(SpriteTexture& t, Stretched copy);
  const Stretched* copyOf(SpriteTexture& t, SDL_Surface* picture, int level, const Wish& wish);
  // The level of the picture drawn at that size on screen (its size known).
  static int levelOf(const SpriteTexture& t, float screenW, float screenH);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  LogFn log_;
  bool software_;
  unsigned long frame_ = 0;
  std::unique_ptr<PictureCache> pictures_;
  std::unordered_map<const Sprite*, SpriteTexture> textures_;
};

}  // namespace bm

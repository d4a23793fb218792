#pragma once
// Draws the engine's draw lists with an SDL_Renderer: the camera's background, then
// every item in order, each placed by its full affine transform (two triangles), its
// colour multiplying the sprite. Used by the desktop window and, on a software
// renderer, by headless screenshots.
//
// The software renderer pays per pixel for every stretch and blend, so there unturned
// and right-angle sprites are copied from pictures already stretched to their size on
// screen, sprites turning at other angles are turned by SDL from such a copy, and the
// full-screen sheets at the bottom of a still list are drawn once into a screen-size backdrop.
//
// Where the target keeps its pixels from one frame to the next (the software renderer's
// window surface or an offscreen surface), only the regions that changed since the last
// draw are drawn again, clipped, with every item that overlaps them; regions() tells the
// caller what to present. A fade (a sheet over the whole screen whose colour changes over a
// still screen) copies a picture of the still screen beneath it instead of drawing it again.
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/changed_regions.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sized_pictures.h"
#include "platform/sdl/text_cache.h"
#include "engine/draw_list.h"

namespace bm {

class SdlRenderer : public Renderer {
 public:
  using LogFn = std::function<void(const std::string&)>;
  SdlRenderer(SDL_Renderer* renderer, std::string assetsDir, LogFn log);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void draw(const DrawList& list) override;
  // The next draw draws everything (the target lost its pixels: a new window surface, an
  // exposed window, a target that does not keep them).
  void invalidate() { drawnValid_ = false; }
  // Keeps pictures reduced to their size on screen in `dir` from one run to the next.
  void setPictureCache(std::string dir) { pictures_ = std::make_unique<PictureCache>(std::move(dir), log_); }
  // Asked first for an opaque picture's copy at its size on screen (software renderer only;
  // not owned, outlives the renderer).
  void setSizedPictures(SizedPictures* sized) { sized_ = sized; }
  // True when draws may redraw only what changed: the target keeps its pixels.
  bool keepsPixels() const { return software_; }
  // Off: every draw draws every item anew (the reference to compare with).
  void setChangedRegions(bool on) { regionsOn_ = on; }
  // What the last draw changed: the whole screen, or these regions (none when nothing changed).
  bool drewWhole() const { return whole_; }
  const std::vector<PixelRect>& regions() const { return regions_; }  // in output pixels
  // Draws more over the last draw's changed regions only, so that what did not change is
  // not drawn twice (the overlays over the game); all at once after a whole draw.
  void overRegions(const std::function<void()>& draw);

  // Screen-space helpers for overlays the game does not know about (the ad stand-ins).
  void fillRect(const SDL_FRect& rect, Color color);
  // Text whose line height is `linePixels`, aligned around (x, y) and centred vertically.
  void drawText(const std::string& text, int linePixels, float x, float y, Color color, bool bold,
                TextLabel::Align align = TextLabel::Align::Center);

  SDL_Renderer* sdl() const { return renderer_; }
  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t cachedTexts() const { return text_.size(); }
  // Whether any picture of `sprite` (a level or a stretched copy) is held in memory.
  bool holdsPictures(const Sprite* sprite) const {
    auto it = textures_.find(sprite);
    return it != textures_.end() && (!it->second.levels.empty() || !it->second.stretched.empty());
  }

 private:
  // A copy of one level stretched to a size on screen and then turned (software renderer).
  struct Stretched {
    int level = -1;  // of the unturned picture it was made from: it outlives that level's texture
    int w = 0, h = 0;  // on screen, after the turn
    int quarter = 0;
    SDL_Rect crop{};  // the part of the w x h stretch it holds: all of it, or what lies on screen
    SDL_Color tint{255, 255, 255, 255};  // the colour it was multiplied by (turning sprites only)
    SDL_Texture* texture = nullptr;
    SDL_Rect visible{};      // the part not fully transparent
    unsigned long used = 0;  // frame it was last drawn in
  };
  // A picture at its full size and at halved sizes made on demand (level k is 1/2^k), so
  // that large art drawn small is sampled from a copy near its screen size: crisper, and far
  // cheaper for the software renderer.
  struct SpriteTexture {
    const void* source = nullptr;  // the PNG bytes or file it came from, to notice a replaced picture
    std::string file;
    unsigned long used = 0;        // draw it was last asked for in
    bool failed = false;           // cannot be loaded: draw a flat quad
    bool opaque = false;           // no pixel lets the background through
    bool uniform = false;          // every pixel the same: drawn as a filled rectangle
    SDL_Color pixel{};             // that pixel, when uniform
    int width = 0, height = 0;     // full size in pixels
    std::vector<std::array<SDL_Texture*, 4>> levels;  // per level, turned by 0, 90, 180, 270 degrees
    std::vector<Stretched> stretched;                 // least recently drawn dropped first
  };
  // The sheets beneath everything else, drawn once while they and the camera stay put.
  struct Backdrop {
    std::vector<DrawItem> items;
    Camera camera;
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;  // made when the same sheets come a second frame in a row
    SDL_Rect from{};  // the part of `texture` that is the screen (a sheet's own copy can be larger)
  };
  // A picture of the still screen beneath the topmost sheet over the whole screen (a fade
  // overlay, a dialog's dimming), made when the same items lie beneath it a second frame in a row.
  struct Still {
    std::vector<DrawnItem> items;
    Camera camera;
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
  };
  SurfacePtr loadSurface(const Sprite& sprite);
  // The texture the picture cache holds for `path`, when it is at the level drawn at that size
  // on screen; placed among the sprite's levels.
  SDL_Texture* storedTexture(SpriteTexture& t, const std::string& path, float screenW, float screenH);
  // The picture at `*level` (a finer one kept in the cache, or decoded and halved; what it
  // learns of the picture can raise the level), unturned; kept in the cache on the way.
  SurfacePtr pictureAt(SpriteTexture& t, const Sprite& sprite, const std::string& path, float screenW, float screenH,
                       int* level);
  // `quarter`: the picture turned counter-clockwise by that many quarter turns, so that
  // sprites at right angles (the board's tiles) draw as plain rectangle copies.
  SDL_Texture* textureFor(const Sprite& sprite, float screenW, float screenH, int quarter = 0);
  // `from` is the unturned level: stretching it before turning it keeps a straight pipe
  // the same in both orientations (the linear stretch is not the same along x and y).
  // `crop` (unturned only): keep only that part of the stretch.
  // `tint`: multiplied in (its alpha is ignored).
  const Stretched* stretchedCopy(SpriteTexture& t, SDL_Texture* from, int w, int h, int quarter, SDL_Rect crop,
                                 SDL_Color tint = {255, 255, 255, 255});
  // The copy kept, the least recently drawn dropped when there are many.
  const Stretched* keep(SpriteTexture& t, const Stretched& copy);
  // A copy the size drawSprite wishes for, which textureFor makes straight from a large picture.
  struct Wish {
    int w = 0, h = 0;
  };
  const Stretched* copyOf(SpriteTexture& t, SDL_Surface* picture, int level, const Wish& wish);
  const Wish* wish_ = nullptr;
  const Stretched* made_ = nullptr;
  void releaseSprite(SpriteTexture& t);
  void dropStretched(SpriteTexture& t);
  void dropPictures(SpriteTexture& t);  // the textures, not what is known of the picture
  void dropLevels(SpriteTexture& t);    // the levels only: stretched copies stay
  // The level of the picture drawn at that size on screen (its size known).
  static int levelOf(const SpriteTexture& t, float screenW, float screenH);
  // A stretched copy made earlier for that size on screen, found without loading the picture.
  Stretched* keptCopy(const Sprite& sprite, float screenW, float screenH, int w, int h, int quarter,
                      const SDL_Rect& crop);
  // The backdrop of one opaque sheet over the whole screen, made by `sized_` without the
  // picture decoded here: the screen's part of the sheet, tinted. Null when it cannot.
  SDL_Texture* sizedBackdrop(const DrawList& list, std::size_t sheets);
  // Frees the pictures of sprites out of sight for more than `keepDraws` draws, not those shown now.
  void dropUnused(unsigned long keepDraws);
  void screenCorners(const DrawItem& item, const DrawList& list, SDL_FPoint out[4]) const;
  std::size_t sheetsBeneath(const DrawList& list) const;
  bool drawBackdrop(const DrawList& list, std::size_t sheets);
  // The backdrop made, not drawn; `noteOnly` (beneath a cover) notes new sheets and waits.
  bool readyBackdrop(const DrawList& list, std::size_t sheets, bool noteOnly = false);
  void quad(SDL_Texture* tex, const SDL_FPoint corners[4], Color color);
  void drawSprite(const DrawItem& item, const DrawList& list);
  bool copiesOnly_ = false;  // drawSprite makes the stretched copy it would draw, and draws nothing
  // Turned by an angle that is not a right one, on the software renderer: its stretched copy
  // turned by SDL (smoother than a textured quad, and a fraction of its cost per pixel).
  bool drawTurned(const Sprite& s, const SDL_FPoint corners[4], float screenW, float screenH, double degrees,
                  Color c, const DrawList& list);
  void drawTextItem(const DrawItem& item, const DrawList& list);
  bool textCorners(const DrawItem& item, const DrawList& list, SDL_FPoint out[4], TextTexture* texture);
  PixelRect boundsOf(const DrawItem& item, const DrawList& list);
  // True when `item` fills all of `area` with one opaque colour, hiding whatever lies beneath.
  bool coversOpaquely(const DrawItem& item, const DrawList& list, const PixelRect& area);
  // Items [from, to), each only where it overlaps `clip` when given; from 0 with the background.
  void drawItems(const DrawList& list, const PixelRect* clip, std::size_t from, std::size_t to);
  std::size_t topSheet(const DrawList& list) const;  // 0 when there is none above other items
  bool drawStill(const DrawList& list, std::size_t top);
  // Whether the items beneath `top` above the backdrop cost more to draw than a still's copy and memory.
  bool stillWorthIt(const DrawList& list, std::size_t top) const;
  void dropStill();

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  LogFn log_;
  bool software_ = false;
  unsigned long frame_ = 0;
  unsigned long drawnScene_ = 0;  // the scene count of the last list drawn
  bool screenStart_ = false;      // this draw is a new screen's first
  std::unordered_map<const Sprite*, SpriteTexture> textures_;
  Backdrop backdrop_;
  std::unique_ptr<PictureCache> pictures_;
  SizedPictures* sized_ = nullptr;
  Still still_;
  TextCache text_;
  // What the target shows: the last list drawn, with each item's bounds.
  std::vector<DrawnItem> drawn_;
  Camera drawnCamera_;
  int drawnW_ = 0, drawnH_ = 0, drawnOutputW_ = 0, drawnOutputH_ = 0, drawnViewX_ = 0, drawnViewY_ = 0;
  bool drawnValid_ = false;
  bool regionsOn_ = true;
  std::vector<PixelRect> regions_;
  bool whole_ = true;
};

// A colour channel from 0..1 to a byte.
Uint8 colorByte(float channel);

}  // namespace bm

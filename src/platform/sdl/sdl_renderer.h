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
//
// The pieces: the sprites' textures (sprite_textures.h), the texts' (text_cache.h), the pictures
// kept on disk (picture_cache.h), what changed (changed_regions.h); the drawing of items in
// sprite_drawing.cpp and of the backdrop and the still screen in still_pictures.cpp.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/changed_regions.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sized_pictures.h"
#include "platform/sdl/sprite_textures.h"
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
  void setPictureCache(std::string dir) { sprites_.setPictureCache(std::move(dir)); }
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
  std::size_t cachedTextures() const { return sprites_.size(); }
  std::size_t cachedTexts() const { return text_.size(); }
  // Whether any picture of `sprite` (a level or a stretched copy) is held in memory.
  bool holdsPictures(const Sprite* sprite) const { return sprites_.holdsPictures(sprite); }

 private:
  // The sheets beneath everything else, drawn once while they and the camera stay put.
  struct Backdrop {
    std::vector<DrawItem> items;
    Camera camera;
    int width = 0, height = 0;
    TexturePtr texture;  // made when the same sheets come a second frame in a row
    SDL_Rect from{};  // the part of `texture` that is the screen (a sheet's own copy can be larger)
  };
  // A picture of the still screen beneath the topmost sheet over the whole screen (a fade
  // overlay, a dialog's dimming), made when the same items lie beneath it a second frame in a row.
  struct Still {
    std::vector<DrawnItem> items;
    Camera camera;
    int width = 0, height = 0;
    TexturePtr texture;
  };
  // What lies beneath a sprite turning by an angle that is not a right one, over the square it
  // sweeps: the items drawn before it there, kept as a picture once they stand a second frame in
  // a row, so that each frame of the turn copies them instead of drawing them again.
  struct Beneath {
    std::vector<DrawnItem> items;  // the items drawn before the turning one that reach into `area`
    PixelRect area;
    TexturePtr texture;  // null while only noted
    bool used = false;   // asked for in this draw (those that were not go after it)
  };
  using Stretched = SpriteTextures::Stretched;
  using SpriteTexture = SpriteTextures::SpriteTexture;
  // Frees the pictures of sprites out of sight for more than `keepDraws` draws, not those shown now.
  void dropUnused(unsigned long keepDraws);
  // The backdrop of one opaque sheet over the whole screen, made by `sized_` without the
  // picture decoded here: the screen's part of the sheet, tinted. Null when it cannot.
  TexturePtr sizedBackdrop(const DrawList& list, std::size_t sheets);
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
  // Draws the turning sprite's stretched copy (with its pixels) turned by our own nearest
  // sampling into one texture kept for it, instead of a new surface turned by SDL each frame.
  bool turnHere(const Stretched& copy, const SDL_FPoint corners[4], Color c, const DrawList& list);
  void drawTextItem(const DrawItem& item, const DrawList& list);
  bool textCorners(const DrawItem& item, const DrawList& list, SDL_FPoint out[4], TextTexture* texture);
  PixelRect boundsOf(const DrawItem& item, const DrawList& list);
  // True when `item` fills all of `area` with one opaque colour, hiding whatever lies beneath.
  bool coversOpaquely(const DrawItem& item, const DrawList& list, const PixelRect& area);
  // Items [from, to), each only where it overlaps `clip` when given; from 0 with the background.
  void drawItems(const DrawList& list, const PixelRect* clip, std::size_t from, std::size_t to);
  std::size_t topSheet(const DrawList& list) const;  // 0 when there is none above other items
  bool drawStill(const DrawList& list, std::size_t top);
  // Draws `region` from the picture beneath the turning sprite in it and the items from that
  // sprite up; false when it cannot (nothing turns there, or it is not known yet).
  bool drawOverBeneath(const DrawList& list, const PixelRect& region);
  // A texture holding `area` of the target's pixels (in the target's own coordinates).
  TexturePtr readBack(const PixelRect& area, const DrawList& list);
  // Whether the items beneath `top` above the backdrop cost more to draw than a still's copy and memory.
  bool stillWorthIt(const DrawList& list, std::size_t top) const;
  void dropStill();

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  LogFn log_;
  bool software_;
  bool fillStreams_;  // SDL fills with non-temporal stores (SSE)
  unsigned long drawnScene_ = 0;  // the scene count of the last list drawn
  bool screenStart_ = false;      // this draw is a new screen's first
  SpriteTextures sprites_;
  Backdrop backdrop_;
  SizedPictures* sized_ = nullptr;
  Still still_;
  std::vector<Beneath> beneath_;
  TexturePtr turnCanvas_;  // where turning sprites are turned, grown to the largest one
  int turnCanvasW_ = 0, turnCanvasH_ = 0;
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

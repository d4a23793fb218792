#pragma once
// Draws the engine's draw lists with an SDL_Renderer: the camera's background, then
// every item in order, each placed by its full affine transform (two triangles), its
// colour multiplying the sprite. Used by the desktop window and, on a software
// renderer, by headless screenshots.
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/text_cache.h"
#include "platform/engine/draw_list.h"

namespace bm {

class SdlRenderer : public Renderer {
 public:
  using LogFn = std::function<void(const std::string&)>;
  SdlRenderer(SDL_Renderer* renderer, std::string assetsDir, LogFn log);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void draw(const DrawList& list) override;

  // Screen-space helpers for overlays the game does not know about (the ad stand-ins).
  void fillRect(const SDL_FRect& rect, Color color);
  // Text whose line height is `linePixels`, aligned around (x, y) and centred vertically.
  void drawText(const std::string& text, int linePixels, float x, float y, Color color, bool bold,
                TextLabel::Align align = TextLabel::Align::Center);

  SDL_Renderer* sdl() const { return renderer_; }
  std::size_t cachedTextures() const { return textures_.size(); }

 private:
  // A picture at its full size and at halved sizes made on demand (level k is 1/2^k), so
  // that large art drawn small is sampled from a copy near its screen size: crisper, and far
  // cheaper for the software renderer.
  struct SpriteTexture {
    const void* source = nullptr;  // the PNG bytes or file it came from, to notice a replaced picture
    std::string file;
    bool failed = false;           // cannot be loaded: draw a flat quad
    int width = 0, height = 0;     // full size in pixels
    std::vector<std::array<SDL_Texture*, 4>> levels;  // per level, turned by 0, 90, 180, 270 degrees
  };
  SDL_Surface* loadSurface(const Sprite& sprite);
  // `quarter`: the picture turned counter-clockwise by that many quarter turns, so that
  // sprites at right angles (the board's tiles) draw as plain rectangle copies.
  SDL_Texture* textureFor(const Sprite& sprite, float screenW, float screenH, int quarter = 0);
  void quad(SDL_Texture* tex, const SDL_FPoint corners[4], Color color);
  void drawSprite(const DrawItem& item, const DrawList& list);
  void drawTextItem(const DrawItem& item, const DrawList& list);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  LogFn log_;
  std::unordered_map<const Sprite*, SpriteTexture> textures_;
  TextCache text_;
};

// A colour channel from 0..1 to a byte.
Uint8 colorByte(float channel);

}  // namespace bm

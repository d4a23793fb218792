#pragma once
// Draws the engine's draw lists with an SDL_Renderer: the camera's background, then
// every item in order, each placed by its full affine transform (two triangles), its
// colour multiplying the sprite. Used by the desktop window and, on a software
// renderer, by headless screenshots.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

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
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;  // null: draw a flat quad
    const void* source = nullptr;    // the PNG bytes it came from, to notice a replaced picture
  };
  SDL_Texture* textureFor(const Sprite& sprite);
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

/*
 * Turns a draw list into SDL calls: a clear to the background, then one quad per visible item in
 * list order, so later items cover earlier ones. Sprites and text share a path: local corners go
 * through the item's world transform, then the camera, and end in one geometry call. Pictures are
 * decoded on first use and kept per sprite, while text textures come from a separate cache. The
 * SDL renderer is borrowed and must outlive this object.
 */
#include "platform/desktop/sdl_renderer.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "platform/engine/sprite.h"

namespace bm {

// The negated test also sends NaN to 0, which a plain channel <= 0 would let through to lround.
// Rounding is to nearest: 0.5 gives 127.5, so 128.
Uint8 colorByte(float channel) {
  if (!(channel > 0)) return 0;
  if (channel >= 1) return 255;
  return Uint8(std::lround(channel * 255.0f));
}

// text_ is built from the members assetsDir_ and log_, not from the moved-from parameters, so it
// must stay declared after them.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetsDir, LogFn log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)), text_(renderer, assetsDir_, log_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Has to run while the SDL renderer still exists: destroying that renderer also frees its
// textures, and these pointers would dangle.
SdlRenderer::~SdlRenderer() {
  for (auto& [sprite, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

// The key is the sprite's address and source the address of its PNG bytes, so a new buffer frees
// the old texture and loads again. A failed load is stored as null, so it is logged once and not
// on every draw.
SDL_Texture* SdlRenderer::textureFor(const Sprite& sprite) {
  const void* source = sprite.png ? static_cast<const void*>(sprite.png.get()) : nullptr;
  auto it = textures_.find(&sprite);
  if (it != textures_.end() && it->second.source == source) return it->second.texture;
  if (it != textures_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);

  SDL_Texture* tex = nullptr;
  if (sprite.png && !sprite.png->empty()) {
    // The bytes are read in place during this call, and the final 1 makes the loader close the
    // stream even when it fails.
    SDL_RWops* rw = SDL_RWFromConstMem(sprite.png->data(), int(sprite.png->size()));
    tex = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    if (!tex && log_) log_("sprite " + sprite.name + ": picture cannot be read: " + IMG_GetError());
  } else if (!sprite.file.empty()) {
    const std::string path = (std::filesystem::path(assetsDir_) / sprite.file).string();
    tex = IMG_LoadTexture(renderer_, path.c_str());
    if (!tex && log_) log_("sprite " + sprite.name + ": cannot load " + path + ": " + IMG_GetError());
  }
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  textures_[&sprite] = {tex, source};
  return tex;
}

// A null texture still draws, as a flat quad in the given colour; a fully transparent colour draws
// nothing.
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

void SdlRenderer::drawSprite(const DrawItem& item, const DrawList& list) {
  const Sprite& s = *item.sprite;
  const float hw = s.width / 2, hh = s.height / 2;
  const Vec3 local[4] = {{-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {-hw, -hh, 0}};
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 p = list.camera.worldToScreen(item.world.apply(local[i]), list.screenWidth, list.screenHeight);
    corners[i] = {p.x, p.y};
  }
  quad(textureFor(s), corners, item.color);
}

void SdlRenderer::drawTextItem(const DrawItem& item, const DrawList& list) {
  // Pixel size of one line on screen: the label's size, times the world scale along
  // its y axis, times the camera's pixels per unit.
  const float scaleY = std::hypot(item.world.c, item.world.d);
  // On a screen 800 pixels high with size 5 a unit is 80 pixels, so textSize 0.5 at scale 1 asks
  // for 40-pixel lines. Text that rounds to 0 is dropped.
  const float ppu = list.camera.pixelsPerUnit(list.screenHeight);
  const int linePixels = int(std::lround(item.textSize * scaleY * ppu));
  if (linePixels < 1) return;
  TextTexture t = text_.get(item.text, linePixels, item.bold, TextCache::Align(int(item.align)));
  if (!t.texture || t.lineSkip <= 0) return;
  // Local units per texture pixel, so that one line covers textSize.
  const float u = item.textSize / float(t.lineSkip);
  const float w = t.width * u, h = t.height * u;
  const float left = item.align == TextLabel::Align::Left ? 0 : item.align == TextLabel::Align::Right ? -w : -w / 2;
  const Vec3 local[4] = {{left, h / 2, 0}, {left + w, h / 2, 0}, {left + w, -h / 2, 0}, {left, -h / 2, 0}};
  SDL_FPoint corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 p = list.camera.worldToScreen(item.world.apply(local[i]), list.screenWidth, list.screenHeight);
    corners[i] = {p.x, p.y};
  }
  quad(t.texture, corners, item.color);
}

void SdlRenderer::draw(const DrawList& list) {
  const Color bg = list.camera.background;
  SDL_SetRenderDrawColor(renderer_, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : list.items) {
    if (item.sprite)
      drawSprite(item, list);
    else if (!item.text.empty())
      drawTextItem(item, list);
  }
}

void SdlRenderer::fillRect(const SDL_FRect& rect, Color color) {
  // The alpha takes effect through the blend mode set in the constructor.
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

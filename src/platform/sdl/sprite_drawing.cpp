// SdlRenderer: drawing one item, a sprite (a copy stretched to its size, turned by SDL, or a
// textured quad) or a text label.
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"
#include "platform/sdl/picture_levels.h"
#include "platform/sdl/screen_geometry.h"
#include "platform/sdl/turned_picture.h"

namespace bm {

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
      quad(sprites_.textureFor(s, screenW, screenH), corners, c);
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
  const Stretched* sized = stretch ? sprites_.keptCopy(s, screenW, screenH, px.w, px.h, quarter, crop) : nullptr;
  // A stretched copy is turned after its stretch, so it starts from the unturned picture.
  const SpriteTextures::Wish wish{px.w, px.h};
  const bool whole = crop.x == 0 && crop.y == 0 && crop.w == px.w && crop.h == px.h;
  const Stretched* made = nullptr;
  SDL_Texture* tex = sized ? sized->texture.get()
                           : sprites_.textureFor(s, screenW, screenH, stretch ? 0 : quarter,
                                                 stretch && !sized && quarter == 0 && whole ? &wish : nullptr, &made);
  if (made) sized = made;
  if (!tex) {
    if (!copiesOnly_) fillRect(dst, c);
    return;
  }
  SpriteTexture& t = sprites_.of(&s);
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
    sized = stretch ? sprites_.stretchedCopy(t, tex, px.w, px.h, quarter, crop) : nullptr;
    // A large picture (a logo, a panel) is not drawn at another size until the screen changes:
    // its copy is kept, its full size goes (made again should another size be asked for).
    if (sized && quarter == 0 && double(t.width) * t.height >= kLargePicture)
      sprites_.dropLevels(t), tex = sized->texture.get();
    if (copiesOnly_) return;
    if (stretch && !sized && quarter != 0) tex = sprites_.textureFor(s, screenW, screenH, quarter);
    if (!tex) return;
    if (sized) tex = sized->texture.get();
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
  SDL_Texture* from = sprites_.textureFor(s, screenW, screenH);
  SpriteTexture& t = sprites_.of(&s);
  if (!from || t.uniform) return false;
  // Tinted in the copy: SDL's blend of an untinted picture is several times faster than its
  // tinted one (a turning tile's colour stays while it turns).
  const SDL_Color tint{colorByte(c.r), colorByte(c.g), colorByte(c.b), 255};
  const Stretched* sized = sprites_.stretchedCopy(t, from, w, h, 0, {0, 0, w, h}, tint, true);
  if (!sized) return false;
  if (sized->pixels.size() == std::size_t(w) * std::size_t(h) && turnHere(*sized, corners, c, list)) return true;
  SDL_Texture* tex = sized->texture.get();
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

bool SdlRenderer::turnHere(const Stretched& copy, const SDL_FPoint corners[4], Color c, const DrawList& list) {
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
  }
  // What of it lies on screen, within its bounds.
  const int bx = std::max(int(std::floor(x0)), 0), by = std::max(int(std::floor(y0)), 0);
  const int bw = std::min(int(std::ceil(x1)), list.screenWidth) - bx, bh = std::min(int(std::ceil(y1)), list.screenHeight) - by;
  if (bw <= 0 || bh <= 0) return true;
  if (bw > turnCanvasW_ || bh > turnCanvasH_) {
    const int cw = std::max(bw, turnCanvasW_), ch = std::max(bh, turnCanvasH_);
    turnCanvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch));
    turnCanvasW_ = turnCanvas_ ? cw : 0, turnCanvasH_ = turnCanvas_ ? ch : 0;
    if (!turnCanvas_) return false;
    SDL_SetTextureBlendMode(turnCanvas_.get(), SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect part{0, 0, bw, bh};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(turnCanvas_.get(), &part, &pixels, &pitch) != 0) return false;
  turnPicture(copy.pixels.data(), copy.w, copy.h, corners, bx, by, bw, bh, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(turnCanvas_.get());
  SDL_SetTextureAlphaMod(turnCanvas_.get(), colorByte(c.a));
  const SDL_Rect at{bx, by, bw, bh};
  return SDL_RenderCopy(renderer_, turnCanvas_.get(), &part, &at) == 0;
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


}  // namespace bm

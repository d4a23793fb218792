// SdlRenderer: the pictures of what stands still, drawn once and copied: the backdrop of the
// sheets beneath everything, the still screen beneath a fade or a dimming sheet, and what lies
// beneath a turning sprite.
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/picture_levels.h"
#include "platform/sdl/screen_geometry.h"

namespace bm {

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
  SDL_RenderCopy(renderer_, backdrop_.texture.get(), &backdrop_.from, &screen);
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
    const SpriteTexture* t = sprites_.find(&s);
    same = !t || SpriteTextures::current(*t, s);  // not loaded yet (noted under a cover): nothing to replace
  }
  if (!same) {  // moving sheets are drawn directly; a backdrop waits until they stand still
    b = Backdrop{{list.items.begin(), list.items.begin() + long(sheets)}, cam, list.screenWidth, list.screenHeight, nullptr, {}};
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
      if (SpriteTexture* t = sprites_.find(list.items[i].sprite)) sprites_.dropLevels(*t);
    }
    copiesOnly_ = false;
    b.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, b.width, b.height));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!b.texture || SDL_SetRenderTarget(renderer_, b.texture.get()) != 0) {
      b.texture.reset();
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
    for (std::size_t i = 0; i < sheets; ++i) sprites_.dropPictures(sprites_.of(list.items[i].sprite));
    SDL_SetTextureBlendMode(b.texture.get(), SDL_BLENDMODE_NONE);
  }
  return true;
}


TexturePtr SdlRenderer::sizedBackdrop(const DrawList& list, std::size_t sheets) {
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
  // In the canvas's byte order, and in the page frame's very format (its fourth byte unused, as
  // the frame's): copied to it a row at a time, not converted pixel by pixel as from ABGR8888.
  TexturePtr tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  const std::uint8_t rgb[3] = {tint.r, tint.g, tint.b};
  const bool drawn = SDL_LockTexture(tex.get(), nullptr, &pixels, &pitch) == 0 &&
                     sized_->draw(placed, rgb, width, height, static_cast<std::uint8_t*>(pixels), pitch);
  if (pixels) SDL_UnlockTexture(tex.get());
  if (!drawn) return nullptr;
  for (const auto& [sprite, size] : facts) {  // what is known of the pictures answers the covers test
    SpriteTexture& t = sprites_.of(sprite);
    if (t.source || t.file != sprite->file) {
      sprites_.release(t);
      t.file = sprite->file;
    }
    t.width = size.x, t.height = size.y, t.opaque = true, t.uniform = false, t.used = sprites_.frame();
  }
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_NONE);
  return tex;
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
    s.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.width, s.height));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (!s.texture || SDL_SetRenderTarget(renderer_, s.texture.get()) != 0) {
      dropStill();
      return false;
    }
    drawItems(list, nullptr, 0, top);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_NONE);
  }
  const SDL_Rect screen{0, 0, s.width, s.height};
  SDL_RenderCopy(renderer_, s.texture.get(), nullptr, &screen);
  return true;
}

TexturePtr SdlRenderer::readBack(const PixelRect& area, const DrawList& list) {
  const int w = area.x1 - area.x0, h = area.y1 - area.y0;
  TexturePtr tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
  if (!tex) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  // Read in the output's coordinates, which are the viewport's moved by the pillarbox.
  const SDL_Rect from{area.x0 + (list.boxed() ? list.viewX : 0), area.y0 + (list.boxed() ? list.viewY : 0), w, h};
  const bool read = SDL_LockTexture(tex.get(), nullptr, &pixels, &pitch) == 0 &&
                    SDL_RenderReadPixels(renderer_, &from, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  if (pixels) SDL_UnlockTexture(tex.get());
  if (!read) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_NONE);
  return tex;
}

bool SdlRenderer::drawOverBeneath(const DrawList& list, const PixelRect& region) {
  std::size_t k = 0;
  for (; k < drawn_.size(); ++k) {
    const DrawnItem& d = drawn_[k];
    if (d.item.sprite && d.bounds.overlaps(region) && turnOf(d.item.world).quarter < 0) break;
  }
  if (k == drawn_.size()) return false;
  // The square that any turn of it covers, with the margin of its bounds.
  SDL_FPoint c[4];
  screenCorners(list.items[k], list, c);
  const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
  const float r = std::hypot(c[2].x - c[0].x, c[2].y - c[0].y) / 2 + 3;
  const PixelRect area{std::max(int(std::floor(cx - r)), 0), std::max(int(std::floor(cy - r)), 0),
                       std::min(int(std::ceil(cx + r)), list.screenWidth), std::min(int(std::ceil(cy + r)), list.screenHeight)};
  if (area.empty() || region.x0 < area.x0 || region.y0 < area.y0 || region.x1 > area.x1 || region.y1 > area.y1)
    return false;
  // Only the items there make its pixels: another sprite turning elsewhere does not count.
  std::vector<DrawnItem> under;
  for (std::size_t i = 0; i < k; ++i)
    if (drawn_[i].bounds.overlaps(area)) under.push_back(drawn_[i]);
  auto b = std::find_if(beneath_.begin(), beneath_.end(), [&](const Beneath& n) { return n.area == area; });
  if (b == beneath_.end() || b->items != under) {  // noted: made if the same items lie there in the next draw
    if (b != beneath_.end()) beneath_.erase(b);
    beneath_.push_back({std::move(under), area, nullptr, true});
    return false;
  }
  b->used = true;
  const SDL_Rect whole{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  if (!b->texture) {
    // Drawn over the whole square and read back; what the target showed there is put back, as
    // only `region` is to change in this draw.
    TexturePtr shown = readBack(area, list);
    if (!shown) return false;
    SDL_RenderSetClipRect(renderer_, &whole);
    drawItems(list, &area, 0, k);
    b->texture = readBack(area, list);
    SDL_RenderCopy(renderer_, shown.get(), nullptr, &whole);
    const SDL_Rect clip{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!b->texture) return false;
  }
  const SDL_Rect to{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
  const SDL_Rect from{region.x0 - area.x0, region.y0 - area.y0, to.w, to.h};
  SDL_RenderCopy(renderer_, b->texture.get(), &from, &to);
  drawItems(list, &region, k, drawn_.size());
  return true;
}

}  // namespace bm

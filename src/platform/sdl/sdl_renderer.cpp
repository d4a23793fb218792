// SdlRenderer: a draw, what changed since the last one, the items drawn over it, and the
// overlays' helpers.
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/screen_geometry.h"

namespace bm {

Uint8 colorByte(float channel) {
  if (!(channel > 0)) return 0;
  if (channel >= 1) return 255;
  return Uint8(std::lround(channel * 255.0f));
}

namespace {
// The software renderer, drawing into textures too: the one whose pixels stay put.
bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
         (info.flags & SDL_RENDERER_TARGETTEXTURE);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetsDir, LogFn log)
    : renderer_(renderer),
      assetsDir_(std::move(assetsDir)),
      log_(std::move(log)),
      software_(softwareRenderer(renderer)),
      fillStreams_(SDL_HasSSE() == SDL_TRUE),
      sprites_(renderer, assetsDir_, log_, software_),
      text_(renderer, assetsDir_, log_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;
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
  const SpriteTexture* known = sprites_.find(&sprite);
  const bool facts = known && known->width > 0 && SpriteTextures::current(*known, sprite);
  if (!facts && !sprites_.textureFor(sprite, screenW, screenH)) return false;
  const SpriteTexture& t = sprites_.of(&sprite);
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
      // With SSE, SDL's plain fill writes past the cache, and the items drawn next over the
      // region read it back from memory: an opaque blended fill gives the same pixels through it.
      if (!fillStreams_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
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
  sprites_.dropUnused(keepDraws, shown);
}

void SdlRenderer::draw(const DrawList& list) {
  constexpr unsigned long kKeepDraws = 240;  // a few seconds of animation, many of standing still
  if (sprites_.nextFrame() % 64 == 0) dropUnused(kKeepDraws);
  // A new screen: the pictures and texts only the one left showed go before it draws, since a
  // screen standing still draws nothing and would keep them for good.
  const bool newScene = list.scene != drawnScene_;
  drawnScene_ = list.scene;
  const std::size_t textUses = text_.uses();
  const Camera& cam = list.camera;
  const bool comparable = software_ && regionsOn_ && drawnValid_ && drawnW_ == list.screenWidth &&
                          drawnH_ == list.screenHeight && drawnOutputW_ == list.outputWidth() &&
                          drawnOutputH_ == list.outputHeight() && drawnViewX_ == list.viewX &&
                          drawnViewY_ == list.viewY && drawnCamera_.orthographicSize == cam.orthographicSize &&
                          drawnCamera_.background == cam.background && drawnCamera_.position == cam.position;
  std::vector<DrawnItem> now;
  now.reserve(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    const void* picture = item.sprite ? static_cast<const void*>(item.sprite->png.get()) : nullptr;
    // A label as it was in the last draw, on the same screen, lies where it lay: its bounds
    // need not ask for its texture again. (A sprite's picture can be replaced in place.)
    const bool same = comparable && !newScene && !item.sprite && i < drawn_.size() && drawn_[i].item == item;
    now.push_back({item, picture, same ? drawn_[i].bounds : boundsOf(item, list)});
  }
  Changes changes = comparable ? changedRegions(drawn_, now, list.screenWidth, list.screenHeight) : Changes{true, {}};
  // A picture loaded from a file can be replaced under the same name: such a change is rare.
  for (std::size_t i = 0; !changes.whole && i < now.size(); ++i) {
    const Sprite* sprite = now[i].item.sprite;
    if (!sprite) continue;
    const SpriteTexture* t = sprites_.find(sprite);
    if (t && t->file != sprite->file) changes = {true, {}};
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
    beneath_.clear();
    const std::size_t top = software_ && regionsOn_ ? topSheet(list) : 0;
    if (top == 0) dropStill();
    if (top > 0 && drawStill(list, top))
      drawItems(list, nullptr, top, count);
    else
      drawItems(list, nullptr, 0, count);
  } else {
    for (Beneath& b : beneath_) b.used = false;
    for (const PixelRect& r : regions_) {  // clip rectangles are the viewport's
      const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_RenderSetClipRect(renderer_, &clip);
      if (!drawOverBeneath(list, r)) drawItems(list, &r, 0, count);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::erase_if(beneath_, [](const Beneath& b) { return !b.used; });
  }
  if (!boxed) return;
  SDL_RenderSetViewport(renderer_, nullptr);
  for (PixelRect& r : regions_) r.x0 += list.viewX, r.x1 += list.viewX, r.y0 += list.viewY, r.y1 += list.viewY;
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

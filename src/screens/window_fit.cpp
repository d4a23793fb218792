#include "screens/window_fit.h"

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/ui_kit.h"

namespace bm::ui {

void EdgeAnchor::apply() {
  const Scene& s = scene();
  Transform& t = object().transform();
  Vec3 p = t.localPosition();
  p.y = (edge_ == Edge::Top ? topEdge(s) : bottomEdge(s)) + offset_;
  if (!(p == t.localPosition())) t.setLocalPosition(p);
}

void CoverWindow::apply() {
  const Engine& e = engine();
  if (e.windowWidth() == width_ && e.windowHeight() == height_) return;
  width_ = e.windowWidth();
  height_ = e.windowHeight();
  const SpriteRenderer* r = object().sprite();
  if (!r || !r->sprite) return;
  const float sw = r->sprite->width > 0 ? r->sprite->width : 1, sh = r->sprite->height > 0 ? r->sprite->height : 1;
  const Scene& s = scene();
  object().transform().setLocalScale({3 * windowWorldWidth(s) / sw, 3 * windowWorldHeight(s) / sh, 1});
}

}  // namespace bm::ui

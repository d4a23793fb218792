#include "screens/game/tile_controller.h"

#include "screens/game/game_palette.h"

namespace bm {

void TileController::updateSprite() {
  if (!tileModel_) return;
  SpriteRenderer* renderer = object().sprite();
  if (!renderer) return;
  int type = tileModel_->type();
  const Tile& pair = tiles[(type >= 0 && type < TILE_TYPE_COUNT) ? static_cast<std::size_t>(type) : 0];
  if (tileModel_->status() != 0) {
    renderer->sprite = pair.onSprite;
    renderer->color = connectedColor_;
  } else {
    renderer->sprite = pair.offSprite;
    renderer->color = TILE_OFF_COLOR;
  }
  object().transform().setLocalRotation(static_cast<float>(tileModel_->direction()) * -90.0f);
}

void TileController::rotate() {
  if (tileModel_) tileModel_->rotate();
}

void TileController::PassedUpdate() {
  if (tileModel_ && tileModel_->status() == 0) object().setActive(false);
}

}  // namespace bm

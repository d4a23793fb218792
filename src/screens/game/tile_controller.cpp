/*
 * Draws a board cell from its TileModel and keeps the lock mark upright on it. Changes to the
 * model or the connected colour show only once updateSprite runs, which picks the sprite and tint
 * and then turns the picture through setPictureRotation. That call also places the mark again,
 * because the mark is a child and would otherwise turn with the tile.
 */
#include "screens/game/tile_controller.h"

#include <cmath>
#include <numbers>

#include "screens/game/game_palette.h"

namespace bm {

namespace {
// Where the lock mark sits, in the tile's own unturned units (its picture is 1 wide).
constexpr Vec3 kLockCorner{0.28f, -0.28f, -0.01f};
}  // namespace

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
  // Directions count clockwise quarter turns: direction 1 is -90 degrees, 3 is -270.
  setPictureRotation(static_cast<float>(tileModel_->direction()) * -90.0f);
}

void TileController::setPictureRotation(float degrees) {
  object().transform().setLocalRotation(degrees);
  if (locked_) placeLockMark(degrees);
}

SceneObject* TileController::lockMark() {
  for (Transform* child : object().transform().children())
    if (child->object().name() == "lock") return &child->object();
  return nullptr;
}

void TileController::placeLockMark(float tileDegrees) {
  SceneObject* mark = lockMark();
  if (!mark) return;
  // Turned against the tile, so it stays upright in the same corner of the screen.
  const float rad = -tileDegrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  // The shake is added before the turn below, so it runs sideways on screen at any tile angle.
  const float x = kLockCorner.x + lockShake_, y = kLockCorner.y;
  // With the tile at -90 degrees, c is 0 and s is 1, so the corner (0.28, -0.28) becomes (0.28,
  // 0.28) in the tile's units, which the tile's own turn brings back to the lower right.
  mark->transform().setLocalPosition({x * c - y * s, x * s + y * c, kLockCorner.z});
  mark->transform().setLocalRotation(-tileDegrees);
}

void TileController::setLocked(bool locked) {
  locked_ = locked;
  if (SceneObject* mark = lockMark()) mark->setActive(locked);
  // The mark is not moved while unlocked, so it has to catch up with turns made since.
  if (locked) placeLockMark(object().transform().localRotation());
}

void TileController::setLockShake(float dx) {
  // The offset stays until the next call, so a shake has to end with 0.
  lockShake_ = dx;
  if (locked_) placeLockMark(object().transform().localRotation());
}

void TileController::rotate() {
  if (tileModel_) tileModel_->rotate();
}

void TileController::PassedUpdate() {
  if (tileModel_ && tileModel_->status() == 0) object().setActive(false);
}

}  // namespace bm

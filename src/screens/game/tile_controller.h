#pragma once
// The view of one board cell: picks the off or on sprite of its tile type, tints it grey
// or in the connected colour, and turns it by its direction. A locked tile shows its
// `lock` child, which stays upright in the tile's lower right corner however the tile turns.
#include <array>

#include "engine/scene_object.h"
#include "puzzle/tile_model.h"

namespace bm {

struct Sprite;

struct Tile {
  const Sprite* offSprite = nullptr;  // status 0
  const Sprite* onSprite = nullptr;   // status 1
};

class TileController : public ComponentOf<TileController> {
 public:
  static constexpr int TILE_TYPE_COUNT = 11;
  std::array<Tile, TILE_TYPE_COUNT> tiles{};  // by tile type, 0 ... 10

  TileModel* tileModel() const { return tileModel_; }
  void setTileModel(TileModel* model) { tileModel_ = model; }
  Color connectedColor() const { return connectedColor_; }
  void setConnectedColor(Color c) { connectedColor_ = c; }

  // Redraws the tile from its model. A type outside 0 ... 10 has no art: it is drawn as
  // the blank tile.
  void updateSprite();
  // Turns the model a quarter turn; the picture is turned by the play loop's animation.
  void rotate();
  // After the level is solved: hides the tile when the flow does not reach it.
  void PassedUpdate();

  // The picture's rotation; every turn of the picture goes through here so the lock mark
  // keeps its place.
  void setPictureRotation(float degrees);
  bool locked() const { return locked_; }
  void setLocked(bool locked);
  // Moves the lock mark sideways on screen by dx (its own units): the shake of a refused turn.
  void setLockShake(float dx);

 private:
  SceneObject* lockMark();
  void placeLockMark(float tileDegrees);

  TileModel* tileModel_ = nullptr;
  bool locked_ = false;
  float lockShake_ = 0;
  Color connectedColor_{};
};

}  // namespace bm

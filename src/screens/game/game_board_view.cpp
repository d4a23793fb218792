// The board on screen: palette, tile sizing and layout, and redraws asked for by the
// flow scan.
#include "engine/engine.h"
#include "screens/game/game_controller.h"
#include "screens/game/game_palette.h"
#include "engine/sprite.h"

namespace bm {

// Derives tile scale, cell size and board half-height from the camera and window. cellPosition()
// reads the results, so this must run before initBoard() places tiles.
void GameController::init() {
  if (!tileTemplate || !tileTemplate->sprite() || !gameModel) return;
  Transform& t = tileTemplate->transform();
  t.setLocalScale({1, 1, 1});
  const Sprite* sprite = tileTemplate->sprite()->sprite;
  float w = sprite ? sprite->width : 1.0f;
  if (w <= 0) w = 1.0f;

  const Engine& e = engine();
  float screenW = static_cast<float>(e.screenWidth()), screenH = static_cast<float>(e.screenHeight());
  if (screenH <= 0) return;
  // orthographicSize is half the visible height, so v is the visible width in world units: size 10
  // on 900 by 1600 gives 11.25.
  float v = 2.0f * scene().camera().orthographicSize / screenH * screenW;
  if ((screenW + 1.0f) / screenH >= 0.75f) v *= 0.85f;

  std::int32_t rows = gameModel->row();
  // Boards of up to five rows are sized as if they had six, which keeps small boards from getting
  // huge tiles. With v = 12 and five rows, a cell is 1.8, the sprite 1.4 wide and tileBound 4.5.
  float n = rows <= 5 ? 6.0f : static_cast<float>(rows);
  tileScale = v * 0.7f / (w * n);
  t.setLocalScale({tileScale, tileScale, 1});
  tileSize = v * 0.9f / n;
  tileBound = tileSize * static_cast<float>(rows) * 0.5f;
}

void GameController::initBoard() {
  if (!gameModel || !tileTemplate) return;
  const std::int32_t rows = gameModel->row(), cols = gameModel->col();
  const auto n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  // Both lists share one row-major index and keep null for cells without a tile.
  tiles.assign(n, nullptr);
  tileControllers.assign(n, nullptr);
  const Color connected = LINE_CONNECTED_COLORS[static_cast<std::size_t>(colorIndex)];
  const float rotation = tileTemplate->transform().localRotation();
  for (std::int32_t i = 0; i < rows; ++i) {
    for (std::int32_t j = 0; j < cols; ++j) {
      TileModel* model = gameModel->tile(i, j);
      if (!model) continue;  // a cell without a code shows nothing and opens nowhere
      SceneObject& go = scene().instantiate(*tileTemplate, cellPosition(i, j), rotation);
      go.setName("tiles[" + std::to_string(i) + "," + std::to_string(j) + "]");
      if (boardSlot) go.transform().setParent(&boardSlot->transform(), false);
      // The template is kept inactive, so its copy has to be switched on.
      go.setActive(true);
      TileController* tc = go.get<TileController>();
      const auto k = static_cast<std::size_t>(i * cols + j);
      tiles[k] = &go;
      tileControllers[k] = tc;
      if (!tc) continue;
      tc->setTileModel(model);
      tc->setConnectedColor(connected);
      tc->updateSprite();
      // The session numbers its locks by the same row-major index as tiles.
      if (session && session->locked(static_cast<std::int32_t>(k))) tc->setLocked(true);  // a resumed board's
    }
  }
}

// Row 0 is the bottom row and column 0 the left one. With tileSize 1.8 and tileBound 4.5, column 0
// lies at -3.6 and column 2 at 0.
Vec3 GameController::cellPosition(std::int32_t i, std::int32_t j) const {
  return {tileSize * 0.5f + (-tileBound + tileSize * static_cast<float>(j)),
          tileSize * 0.5f + (-tileBound + tileSize * static_cast<float>(i)), -1.0f};
}

SceneObject* GameController::tileAt(std::int32_t i, std::int32_t j) const {
  // Without this check a column past the end would wrap: j = 5 on five columns would give the next
  // row's first tile.
  if (!gameModel || !gameModel->onBoard(i, j)) return nullptr;
  auto k = static_cast<std::size_t>(i * gameModel->col() + j);
  // The size test covers calls made before initBoard() has filled the list.
  return k < tiles.size() ? tiles[k] : nullptr;
}

TileController* GameController::tileControllerAt(std::int32_t i, std::int32_t j) const {
  if (!gameModel || !gameModel->onBoard(i, j)) return nullptr;
  auto k = static_cast<std::size_t>(i * gameModel->col() + j);
  return k < tileControllers.size() ? tileControllers[k] : nullptr;
}

// Passes this controller as the listener, so changed tiles come back through tileStatusChanged().
void GameController::scanGraph() {
  if (session) session->scan(this);
}

bool GameController::isPassLevel() const { return session && session->solved(); }

void GameController::tileStatusChanged(int i, int j) {
  if (TileController* tc = tileControllerAt(i, j)) tc->updateSprite();
}

}  // namespace bm

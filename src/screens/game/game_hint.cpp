// The hint: one tile that must turn and why, from the deductions a player can follow on
// this board's givens. It marks the tile and says the reason over the board; the turning is
// left to the player, and it costs no move (a level solved after a hint earns at most two
// stars).
#include <algorithm>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "levels/game_bridge.h"
#include "levels/mask_propagation.h"
#include "screens/game/game_controller.h"
#include "screens/text_lines.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "services/music_singleton.h"
#include "state/play_stats.h"

namespace bm {

namespace {

constexpr std::size_t kHintLineChars = 36;  // what fits across the board at the hint's size
constexpr float kPanelHeight = 1.1f;         // four lines of the hint's text

// The reason broken into lines at spaces.
std::string wrapped(const std::string& text) { return wrapAtSpaces(text, kHintLineChars); }

}  // namespace

bool GameController::hintShown() const { return hintPanel && hintPanel->activeSelf(); }

void GameController::OnHintClick() {
  if (isPassed || !session || !gameModel) return;
  MusicSingleton::PlayClickSound();
  showHint();
}

// The tile a hint points at and what it says: a locked tile turned wrong first, then the
// first deduction that fixes a tile not yet in its solved turn.
std::pair<std::int32_t, std::string> GameController::pickHint() {
  const auto givens = levelgen::boardFromModel(*gameModel);
  if (!givens) return {-1, "There is no hint for this board."};
  if (!deductions) deductions = levelgen::explainDeductions(*givens);
  const levelgen::Deductions& d = *deductions;
  if (!d.solved) return {-1, "There is no hint for this board."};
  auto standsWrong = [&](std::int32_t c) {
    const auto& tile = gameModel->tileModels()[static_cast<std::size_t>(c)];
    if (!tile) return false;
    const levelgen::Cell& cell = givens->cells[static_cast<std::size_t>(c)];
    const std::uint8_t now = openingMask(cell.shape, tile->direction());
    return now != levelgen::onlyMask(d.domains[static_cast<std::size_t>(c)]);
  };
  // As the board shows: from the top row down.
  for (std::int32_t i = gameModel->row() - 1; i >= 0; --i)
    for (std::int32_t j = 0; j < gameModel->col(); ++j) {
      const std::int32_t c = i * gameModel->col() + j;
      if (session->locked(c) && standsWrong(c)) {
        std::string place = levelgen::tilePlace(*givens, c);
        place[0] = static_cast<char>(place[0] - 'a' + 'A');
        return {c, place + ": this locked tile is turned wrong. Unlock it and turn it."};
      }
    }
  for (const levelgen::DeductionStep& step : d.steps)
    if (levelgen::single(step.after) && standsWrong(step.cell)) return {step.cell, levelgen::stepText(*givens, step)};
  return {-1, "Every tile is turned the right way."};
}

void GameController::showHint() {
  const auto [cell, reason] = pickHint();
  say(reason);
  if (hintText && hintText->text()) hintText->text()->text = wrapped(reason);
  if (hintPanel) hintPanel->setActive(true);
  if (hintText) hintText->setActive(true);
  if (hintMark) {
    SceneObject* tile = cell >= 0 ? tiles[static_cast<std::size_t>(cell)] : nullptr;
    hintMark->setActive(tile != nullptr);
    if (tile) {
      hintMark->transform().setParent(boardSlot ? &boardSlot->transform() : nullptr, false);
      const Vec3 at = tile->transform().localPosition();  // the tiles' parent is boardSlot
      hintMark->transform().setLocalPosition({at.x, at.y, at.z - 0.6f});
      const Sprite* look = hintMark->sprite() ? hintMark->sprite()->sprite : nullptr;
      const float w = look && look->width > 0 ? look->width : 1;
      const float side = tileSize * 0.98f / w;
      hintMark->transform().setLocalScale({side, side, 1});
      hintMark->transform().setParent(&tile->transform(), true);
    }
  }
  hintUsed = hintUsed || cell >= 0;
  if (cell >= 0) PlayStats::recordHint();
  placeHintPanel();  // after the mark: the buttons under the board follow the screen's edge
}

void GameController::placeHintPanel() {
  if (!hintPanel || !hintText) return;
  if (ui::wideLayout(engine())) {
    // In the column beside the board, over the stars' row, which shows only once solved.
    const float y = ui::designBottom(scene()) + 2.6f;
    hintPanel->transform().setLocalPosition({0, y, -2.0f});
    hintText->transform().setLocalPosition({0, y, -2.1f});
    const Sprite* look = hintPanel->sprite() ? hintPanel->sprite()->sprite : nullptr;
    const float sw = look && look->width > 0 ? look->width : 1, sh = look && look->height > 0 ? look->height : 1;
    hintPanel->transform().setLocalScale({5.6f / sw, kPanelHeight / sh, 1});
    return;
  }
  // Under the board; where the buttons under it come too close (a wide screen), beside the
  // board's lower edge instead.
  float x = 0, y = -tileBound - 0.08f - kPanelHeight / 2;
  if (hintBt) {
    const Sprite* button = hintBt->sprite() ? hintBt->sprite()->sprite : nullptr;
    const float buttonTop = hintBt->transform().worldPosition().y +
                            (button ? button->height * hintBt->transform().lossyScale().y / 2 : 0);
    if (y - kPanelHeight / 2 < buttonTop) {
      const float halfWidth = engine().screenHeight() > 0 ? static_cast<float>(engine().windowWidth()) *
                                                                scene().camera().orthographicSize /
                                                                static_cast<float>(engine().screenHeight())
                                                          : 0;
      if (halfWidth >= 3 * tileBound + 0.5f) {
        x = 2 * tileBound + 0.3f;  // room beside the board
        y = -tileBound + kPanelHeight / 2;
      } else {
        // Over the half of the board away from the marked tile.
        const bool markLow = hintMark && hintMark->activeSelf() && hintMark->transform().worldPosition().y < 0;
        y = markLow ? tileBound - kPanelHeight / 2 : -tileBound + kPanelHeight / 2;
      }
    }
  }
  hintPanel->transform().setLocalPosition({x, y, -2.0f});
  hintText->transform().setLocalPosition({x, y, -2.1f});
  const Sprite* look = hintPanel->sprite() ? hintPanel->sprite()->sprite : nullptr;
  const float sw = look && look->width > 0 ? look->width : 1, sh = look && look->height > 0 ? look->height : 1;
  hintPanel->transform().setLocalScale({(2 * tileBound + 0.2f) / sw, kPanelHeight / sh, 1});
}

void GameController::hideHint() {
  if (hintText) hintText->setActive(false);
  if (hintPanel) hintPanel->setActive(false);
  if (hintMark) hintMark->setActive(false);
}

}  // namespace bm

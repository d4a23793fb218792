// Par and stars on the game screen, and what differs when the daily puzzle is played.
#include <algorithm>
#include <string>

#include "levels/scoring.h"
#include "engine/engine.h"
#include "screens/game/game_controller.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "screens/game_visit.h"
#include "screens/star_look.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/saved_board.h"
#include "state/settings.h"

namespace bm {

namespace {
constexpr float kStarPop = 0.2f;    // seconds for one star to grow in
constexpr float kStarStep = 0.15f;  // between one star and the next
}  // namespace

void GameController::updateParText() {
  if (!parText || !parText->text()) return;
  parText->setActive(par.has_value());
  parText->text()->text = par ? "Par: " + std::to_string(*par) : "";
}

void GameController::recordStars() {
  if (!par) return;
  earnedStars = levelgen::starsFor(session ? session->turnCount() : moveCount, *par);
  if (hintUsed) earnedStars = std::min(earnedStars, 2);
  if (isDaily) {
    DailyPuzzle::recordSolved(dailyDate, earnedStars);
    DailyPuzzle::keepResult({dailyDate, moveCount, *par, earnedStars, hintUsed});
  }
  else
    LevelStars::record(GameParams::currentPack, GameParams::currentLevelOf(GameParams::currentPack), earnedStars);
}

void GameController::advanceProgress() {
  if (!isDaily) GameParams::nextLevel();
}

void GameController::leaveLevel() { SavedBoard::forget(visitName); }

void GameController::ChangeScene(int sceneIndex) {
  leaveLevel();
  // A restart plays the same board again; every other screen is asked for nothing.
  if (sceneIndex == Settings::GAME_SCENE && isDaily)
    transition.ChangeScene(sceneIndex, GameVisit::dailyBoard(dailyDate));
  else
    transition.ChangeScene(sceneIndex);
}

void GameController::placeStars() {
  if (ui::wideLayout(engine())) {
    // In the column beside the board, between the share button and the top of the HUD's
    // lower part.
    for (std::size_t k = 0; k < stars.size(); ++k) {
      if (!stars[k] || !stars[k]->text()) continue;
      stars[k]->text()->size = 1.0f;
      stars[k]->transform().setLocalPosition({(static_cast<float>(k) - 1.0f) * 1.1f, ui::designBottom(scene()) + 3.0f, 0});
    }
    return;
  }
  // The completion sequence leaves the board at 0.9 of its size, its centre risen by a
  // fifth of its half width.
  const float boardBottom = tileBound / 5.0f - 0.9f * tileBound;
  const float roomTop = boardBottom - 0.1f;
  float roomBottom = roomTop - 1.0f;
  if (screenshotBt && screenshotBt->sprite() && screenshotBt->sprite()->sprite) {
    const float half = screenshotBt->sprite()->sprite->height * screenshotBt->transform().lossyScale().y / 2;
    roomBottom = screenshotBt->transform().worldPosition().y + half + 0.05f;
  }
  // A star's glyph fills about 0.8 of its line.
  const float size = std::clamp((roomTop - roomBottom) / 0.8f, 0.6f, 1.0f);
  // In the middle of the room; where even the smallest stars do not fit, clear of the board.
  const float y = roomTop - roomBottom >= 0.8f * size ? (roomTop + roomBottom) / 2 : roomTop - 0.4f * size;
  for (std::size_t k = 0; k < stars.size(); ++k) {
    if (!stars[k] || !stars[k]->text()) continue;
    stars[k]->text()->size = size;
    stars[k]->transform().setLocalPosition({(static_cast<float>(k) - 1.0f) * 1.1f * size, y, 0});
  }
}

Task GameController::StarsSched(float delay) {
  for (std::size_t k = 0; k < stars.size(); ++k) {
    if (!stars[k]) continue;
    stars[k]->transform().setLocalScale({0, 0, 1});
    if (auto* label = stars[k]->text()) label->color = static_cast<int>(k) < earnedStars ? kStarEarned : kStarMissing;
  }
  co_await seconds(delay);
  const double start = engine().now();
  const float total = kStarStep * static_cast<float>(stars.size() - 1) + kStarPop;
  for (;;) {
    const float t = static_cast<float>(engine().now() - start);
    for (std::size_t k = 0; k < stars.size(); ++k) {
      if (!stars[k]) continue;
      const float u = std::clamp((t - kStarStep * static_cast<float>(k)) / kStarPop, 0.0f, 1.0f);
      if (u > 0) stars[k]->setActive(true);
      // A little past full size, then settling: a pop rather than a slide.
      const float s = u < 0.7f ? u / 0.7f * 1.2f : 1.2f - (u - 0.7f) / 0.3f * 0.2f;
      stars[k]->transform().setLocalScale({s, s, 1});
    }
    if (t >= total) break;
    co_await nextFrame();
  }
  for (SceneObject* star : stars)
    if (star) star->transform().setLocalScale({1, 1, 1});
}

}  // namespace bm

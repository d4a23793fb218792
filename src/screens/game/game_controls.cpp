// The controls beside the tap: turning a tile back (the secondary button), locking a tile
// (middle button, Shift+click, the lock mode, L), undo (its button, U, Ctrl+Z, Backspace),
// redo (its button, R, Ctrl+Y, Ctrl+Shift+Z) and the keyboard's cursor on the board. A
// plain tap still turns clockwise.
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/board_motion.h"
#include "screens/game/game_controller.h"
#include "services/haptics.h"
#include "services/music_singleton.h"

namespace bm {

std::optional<std::size_t> GameController::tileIndexOf(SceneObject* go) const {
  if (!go) return std::nullopt;
  for (std::size_t k = 0; k < tiles.size(); ++k)
    if (tiles[k] == go) return k;
  return std::nullopt;
}

bool GameController::isLocked(SceneObject* go) const {
  const std::optional<std::size_t> k = tileIndexOf(go);
  return k && session && session->locked(static_cast<std::int32_t>(*k));
}

void GameController::toggleLock(SceneObject* go) {
  if (isPassed || !session) return;
  const std::optional<std::size_t> k = tileIndexOf(go);
  TileController* tc = k ? tileControllers[*k] : nullptr;
  if (!tc || !session->toggleLock(static_cast<std::int32_t>(*k))) return;
  tc->setLocked(session->locked(static_cast<std::int32_t>(*k)));
  MusicSingleton::PlayLockSound();
  Haptics::pulse(Haptics::kLockMilliseconds);
}

void GameController::refuseLockedTurn(SceneObject* go) {
  const std::optional<std::size_t> k = tileIndexOf(go);
  TileController* tc = k ? tileControllers[*k] : nullptr;
  if (!tc) return;
  MusicSingleton::PlayLockSound();
  Haptics::pulse(Haptics::kLockMilliseconds);
  // Three swings of a tenth of the mark's corner offset, dying away over a quarter second.
  startTask(tween(
      engine(), kLockShakeSeconds,
      [tc](float t) { tc->setLockShake(0.05f * std::sin(t * 6.0f * std::numbers::pi_v<float>) * (1.0f - t)); },
      [tc] { tc->setLockShake(0); }));
}

void GameController::OnLockModeClick() {
  MusicSingleton::PlayClickSound();
  lockMode = !lockMode;
  if (lockModeBt && lockModeBt->sprite())
    lockModeBt->sprite()->sprite = engine().sprites().get(lockMode ? "btn_lock_mode_on" : "btn_lock_mode_off");
}

void GameController::OnTurnModeClick() {
  MusicSingleton::PlayClickSound();
  turnAnticlockwise = !turnAnticlockwise;
  showTurnMode();
}

void GameController::showTurnMode() {
  if (turnModeBt && turnModeBt->sprite())
    turnModeBt->sprite()->sprite = engine().sprites().get(turnAnticlockwise ? "btn_turn_mode_ac" : "btn_turn_mode_cw");
}

void GameController::OnUndoClick() { undo(); }

void GameController::OnRedoClick() { redo(); }

bool GameController::undo() {
  // An undo is a turn too: it waits for the running one (or ends it, with quick taps), and
  // a solved board stays solved.
  if (!readyForTap() || isPassed || !session) return false;
  const std::optional<Move> move = session->undo();
  if (!move) return false;
  MusicSingleton::PlayClickSound();
  hideHint();
  turnVerb_ = "undone";
  // Locks hold against turns, not against undo: the lock stays, the turn goes.
  showHistoryTurn(*move, move->turning == Turning::Clockwise ? 90.0f : -90.0f);
  return true;
}

bool GameController::redo() {
  if (!readyForTap() || isPassed || !session) return false;
  const std::optional<Move> move = session->redo();
  if (!move) return false;
  MusicSingleton::PlayClickSound();
  turnVerb_ = "redone";
  showHistoryTurn(*move, move->turning == Turning::Clockwise ? -90.0f : 90.0f);
  return true;
}

// The picture of a turn taken back or again: a quarter turn from where it stands, then
// the tile drawn from its model (crosses included).
void GameController::showHistoryTurn(const Move& move, float degrees) {
  SceneObject* go = tiles[static_cast<std::size_t>(move.cell)];
  const float from = go->transform().localRotation();
  startTask(turnPicture(go, from, from + degrees, 0.15f, true));
  updateMoveCount();
  updateControls();
}

void GameController::updateControls() {
  if (undoBt) undoBt->setActive(!isPassed && session && session->canUndo());
  if (redoBt) redoBt->setActive(!isPassed && session && session->canRedo());
  if (lockModeBt) lockModeBt->setActive(!isPassed);
  if (turnModeBt) turnModeBt->setActive(!isPassed);
  if (hintBt) hintBt->setActive(!isPassed && gameModel);
  if (isPassed) hideHint();
}

void GameController::handleOtherButton(const Input& in) {
  if (anyDialogOpen() || isPassed) return;
  for (SceneObject* hit : press.hitsAtPointer()) {
    if (!hit->collider() || !tileIndexOf(hit)) continue;
    if (in.secondaryDown)
      onTileTurnBack(hit);
    else
      toggleLock(hit);
    return;
  }
}

namespace {
bool isUndoKey(const KeyStroke& s) {
  return s.key == Key::U || s.key == Key::Backspace || (s.key == Key::Z && s.mods.ctrl && !s.mods.shift);
}
bool isRedoKey(const KeyStroke& s) {
  return s.key == Key::R || (s.key == Key::Y && s.mods.ctrl) || (s.key == Key::Z && s.mods.ctrl && s.mods.shift);
}
}  // namespace

void GameController::handleKeys(const Input& in) {
  for (const KeyStroke& stroke : in.keysDown) {
    const Key k = stroke.key;
    const bool pressKey = k == Key::Space || k == Key::Return;
    if (anyDialogOpen()) continue;  // the focus ring has the keys there
    if (isPassed) {
      // Continue as a tap anywhere does.
      if (pressKey) {
        onNextLevelClick();
        return;
      }
      continue;
    }
    if (k == Key::Up || k == Key::W)
      moveCursor(1, 0);  // row 0 is at the bottom
    else if (k == Key::Down || k == Key::S)
      moveCursor(-1, 0);
    else if (k == Key::Left || k == Key::A)
      moveCursor(0, -1);
    else if (k == Key::Right || k == Key::D)
      moveCursor(0, 1);
    else if (pressKey || k == Key::L) {
      if (!cursorShown) {
        moveCursor(0, 0);  // the first key shows where it would act
        continue;
      }
      SceneObject* go = tileAt(cursorI, cursorJ);
      if (k == Key::L)
        toggleLock(go);
      else if (go)
        turnTile(go, !stroke.mods.shift);
    } else if (isUndoKey(stroke)) {
      undo();
    } else if (isRedoKey(stroke)) {
      redo();
    } else if (k == Key::H) {
      hintShown() ? hideHint() : OnHintClick();
    } else if (k == Key::M && menuBt && menuBt->activeInHierarchy()) {
      OnMenuClick();
      return;
    }
  }
}

void GameController::moveCursor(std::int32_t di, std::int32_t dj) {
  if (!gameModel || !cursor) return;
  press.focus.hide();  // one keyboard mark at a time: the keys now act on the board
  if (!cursorShown) {
    // The first key only shows it, in the middle of the board (or where it was last).
    if (cursorI < 0 || cursorJ < 0) {
      cursorI = gameModel->row() / 2;
      cursorJ = gameModel->col() / 2;
    }
    cursorShown = true;
  } else {
    cursorI = std::clamp(cursorI + di, 0, gameModel->row() - 1);
    cursorJ = std::clamp(cursorJ + dj, 0, gameModel->col() - 1);
  }
  placeCursor();
}

void GameController::placeCursor() {
  if (!cursor) return;
  cursor->setActive(cursorShown);
  if (!cursorShown) return;
  const Vec3 at = cellPosition(cursorI, cursorJ);
  cursor->transform().setLocalPosition({at.x, at.y, at.z - 0.5f});
  // A frame around the cell: the picture and its share of the gap.
  const Sprite* look = cursor->sprite() ? cursor->sprite()->sprite : nullptr;
  const float w = look && look->width > 0 ? look->width : 1;
  const float side = tileSize * 0.98f / w;
  cursor->transform().setLocalScale({side, side, 1});
}

void GameController::hideCursor() {
  cursorShown = false;
  if (cursor) cursor->setActive(false);
}

}  // namespace bm

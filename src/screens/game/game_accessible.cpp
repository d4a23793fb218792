// The game screen for a screen reader: its buttons and dialogs, the board as a grid of
// cells read from the session's model, and the cell actions (focus moves the keyboard's
// cursor; turn, turn back and lock act as the keys do), run at the next update so they
// meet the same frame as a key would.
#include <cstdio>

#include "engine/engine.h"
#include "screens/accessible_items.h"
#include "screens/game/game_controller.h"
#include "state/game_params.h"

namespace bm {

namespace {
std::string textOf(const SceneObject* obj) { return obj && obj->text() ? obj->text()->text : std::string(); }

// The trailing character catches leftovers: "cell 2 3" fills two fields and passes, while "cell 2
// 3x" fills three and is refused.
bool parseCell(const std::string& name, int& i, int& j) {
  char tail = 0;
  return std::sscanf(name.c_str(), "cell %d %d%c", &i, &j, &tail) == 2;
}
}  // namespace

void GameController::describe(AccessibleView& view) {
  if (isDaily)
    view.screen = textOf(dailyText);
  else
    view.screen = textOf(levelText) + ", " + textOf(packText);
  // Handing the announcements over empties the list, so each is described once; the clear makes
  // the moved-from vector surely empty.
  view.said = std::move(said_);
  said_.clear();
  auto label = [this](const SceneObject& b) -> std::string {
    if (&b == lockModeBt) return lockMode ? "Lock mode on" : "Lock mode off";
    if (&b == turnModeBt) return turnAnticlockwise ? "Taps turn anticlockwise" : "Taps turn clockwise";
    if (&b == dailyShareBt) return "Share the result";
    if (&b == menuBt || &b == dialogMenuBt) return menuDialogOpen() ? "Close menu" : "Menu";
    if (&b == screenshotBt || &b == dialogScreenshotBt) return "Share a screenshot";
    if (&b == nextBt) return "Next level";
    if (&b == levelBt) return "Levels";
    return {};
  };
  describeButtons(engine(), press, view, label,
                  {{rateDialog, textOf(rateDialog ? scene().find("rateText") : nullptr)},
                   {confirmDialog, textOf(confirmText)},
                   {menuDialog, "Menu"}});
  if (toast.showing()) view.items.push_back(itemOf(engine(), *toast.text, "text", textOf(toast.text)));
  if (timerText && timerText->activeInHierarchy())
    view.items.push_back(itemOf(engine(), *timerText, "text", "Time on the level: " + textOf(timerText)));
  // A solved board lists no cells, only the continue label once it is active, offered as a button.
  if (isPassed) {
    if (continueText && continueText->activeInHierarchy())
      view.items.push_back(itemOf(engine(), *continueText, "button", "Continue"));
    return;
  }
  if (!gameModel || anyDialogOpen()) return;
  view.rows = gameModel->row();
  view.cols = gameModel->col();
  // Cell y grows with i, so counting i down lists the top row first. On five rows i = 4 becomes
  // row 0, while the name keeps the model's own i, which act() parses back.
  for (int i = view.rows - 1; i >= 0; --i)
    for (int j = 0; j < view.cols; ++j) {
      AccessibleItem cell;
      cell.name = "cell " + std::to_string(i) + " " + std::to_string(j);
      cell.role = "gridcell";
      const SceneObject* tile = tileAt(i, j);
      cell.label = cellLabel(*gameModel, i, j, tile && isLocked(const_cast<SceneObject*>(tile)));
      cell.row = view.rows - 1 - i;
      cell.col = j;
      const Vec3 c = cellPosition(i, j);
      const Vec3 a = engine().worldToScreen({c.x - tileSize / 2, c.y + tileSize / 2, c.z});
      const Vec3 b = engine().worldToScreen({c.x + tileSize / 2, c.y - tileSize / 2, c.z});
      cell.x = a.x;
      cell.y = a.y;
      cell.w = b.x - a.x;
      cell.h = b.y - a.y;
      view.items.push_back(std::move(cell));
    }
}

// Only checks and queues: true means the action was accepted, not that it has run.
// runAccessActions() carries it out and may still drop it.
bool GameController::act(const std::string& name, AccessAction action) {
  int i = 0, j = 0;
  if (!parseCell(name, i, j) || !gameModel || !gameModel->onBoard(i, j)) return false;
  accessActions_.emplace_back(name, action);
  return true;
}

// Inserts rather than appends, so the turn is heard before announcements already queued from `at`
// on. `at` must not exceed the size of said_. Index 7 on five columns is row 1, column 2.
void GameController::sayTurn(SceneObject* go, std::size_t at) {
  const std::optional<std::size_t> k = tileIndexOf(go);
  if (!k || !gameModel) return;
  const auto cell = static_cast<std::int32_t>(*k);
  said_.insert(said_.begin() + static_cast<std::ptrdiff_t>(at),
               turnText(*gameModel, cell / gameModel->col(), cell % gameModel->col(), turnVerb_));
}

void GameController::runAccessActions() {
  // The queue is taken out first, so an action added while these run waits for the next call and
  // cannot disturb the loop.
  auto actions = std::move(accessActions_);
  accessActions_.clear();
  for (const auto& [name, action] : actions) {
    int i = 0, j = 0;
    // Checked again because the board may have changed since act() queued the name.
    if (!parseCell(name, i, j) || !gameModel || !gameModel->onBoard(i, j)) continue;
    // Tested for each action, since an earlier one in the batch can change the state; an action
    // met here is dropped, not kept for later.
    if (anyDialogOpen() || isPassed) continue;  // the board takes no keys there either
    press.focus.hide();
    cursorI = i;
    cursorJ = j;
    // Each action that gets this far moves the cursor to its cell; Focus does nothing more.
    cursorShown = true;
    placeCursor();
    SceneObject* go = tileAt(i, j);
    if (action == AccessAction::Lock) {
      toggleLock(go);
      // Read after the toggle, so the word tells the new state.
      if (go) say(isLocked(go) ? "locked" : "unlocked");
    } else if (go && action != AccessAction::Focus) {
      // Turn goes clockwise; what remains besides Lock and Focus goes anticlockwise.
      turnTile(go, action == AccessAction::Turn);
    }
  }
}

}  // namespace bm

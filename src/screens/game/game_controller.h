#pragma once
// The game screen: one level per visit. Board view (sizing, tiles, palette), play loop
// (presses, turn animation, flow scan, completion sequence), the in-game menu and its
// dialogs, screenshot sharing, and the controls beside the tap (turning back, locks, undo,
// the keyboard). Each part lives in its own .cpp file.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/accessible.h"
#include "engine/fade_animator.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "levels/deduction_explainer.h"
#include "puzzle/flow_scan.h"
#include "puzzle/game_model.h"
#include "puzzle/play_session.h"
#include "screens/press_feedback.h"
#include "screens/reduced_motion.h"
#include "screens/screen_transition.h"
#include "screens/turn_in_flight.h"
#include "screens/game/level_timer.h"
#include "screens/game/tile_controller.h"
#include "screens/toast.h"

namespace bm {

class GameController : public ComponentOf<GameController>, public FlowListener, public AccessibleScreen {
 public:
  static constexpr float PRESS_FACTOR = 1.08f;
  static constexpr float kLockShakeSeconds = 0.25f;  // a refused turn's shake of the lock mark
  static constexpr int HOME = 1;
  static constexpr int RESET = 2;
  static constexpr int LEVELS = 3;

  // Set by the layout.
  SceneObject* tileTemplate = nullptr;  // sprite + collider + TileController, kept inactive
  SceneObject* circle = nullptr;
  SceneObject* board = nullptr;
  // The holders of the board's side and of the HUD's lower part (ui::WideSlot): upright they
  // change nothing; on a wide window they set the board and the HUD side by side.
  SceneObject* boardSlot = nullptr;
  SceneObject* lowerHudSlot = nullptr;
  SceneObject* levelText = nullptr;
  SceneObject* packText = nullptr;
  SceneObject* moveText = nullptr;
  SceneObject* parText = nullptr;
  SceneObject* dailyText = nullptr;            // the daily puzzle's title, in the level label's place
  std::array<SceneObject*, 3> stars{};         // shown by the completion sequence
  SceneObject* menuBt = nullptr;
  SceneObject* screenshotBt = nullptr;
  SceneObject* continueText = nullptr;  // "Tap to continue", faded in after the completion sequence
  SceneObject* undoBt = nullptr;        // shown while there is a turn to undo and the level is unsolved
  SceneObject* redoBt = nullptr;        // shown while there is an undone turn to take again
  SceneObject* lockModeBt = nullptr;    // while on, a tap on a tile locks or unlocks it
  SceneObject* turnModeBt = nullptr;    // while on, a tap turns its tile anticlockwise
  SceneObject* dailyShareBt = nullptr;  // on a solved daily board: its result as text, no board in it
  SceneObject* hintBt = nullptr;        // marks one tile that must turn and says why
  SceneObject* hintPanel = nullptr;     // over the board while a hint shows, holding hintText
  SceneObject* hintText = nullptr;
  SceneObject* hintMark = nullptr;      // "hint": a ring on the tile, a child of it while shown
  SceneObject* cursor = nullptr;        // the keyboard's cell on the board
  SceneObject* timerText = nullptr;     // the time on the level, shown with the timer setting on
  SceneObject* menuDialog = nullptr;
  SceneObject* menuDialogTransparent = nullptr;
  SceneObject* nextBt = nullptr;
  SceneObject* restartBt = nullptr;
  SceneObject* levelBt = nullptr;
  SceneObject* dialogScreenshotBt = nullptr;
  SceneObject* homeBt = nullptr;
  SceneObject* dialogMenuBt = nullptr;
  SceneObject* confirmDialog = nullptr;
  SceneObject* confirmText = nullptr;
  SceneObject* yesBt = nullptr;
  SceneObject* noBt = nullptr;
  SceneObject* rateDialog = nullptr;
  SceneObject* rateOkBt = nullptr;
  SceneObject* rateLaterBt = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;
  Toast toast;  // "Copied" once a result went onto the clipboard

  // Board view.
  float tileSize = 0;
  float tileBound = 0;
  float tileScale = 1;
  std::int32_t colorIndex = 0;
  std::vector<SceneObject*> tiles;  // row-major [i * col + j]; null for an empty cell
  std::vector<TileController*> tileControllers;

  // Play loop. The rules of the visit (board, moves, undo and redo, locks) are the session's;
  // this screen shows them, animates each turn and runs the completion sequence.
  std::optional<PlaySession> session;
  GameModel* gameModel = nullptr;  // the session's board; null when the level has none
  bool isRotating = false;
  bool isPassed = false;            // set when the scan after a turn's animation finds it solved
  std::int32_t moveCount = 0;       // the session's, as the move label shows it
  std::optional<std::int32_t> par;   // none for a board without a single solution
  std::int32_t earnedStars = 0;      // set when the level is solved
  bool isDaily = false;              // playing the daily puzzle of dailyDate
  std::chrono::year_month_day dailyDate{};
  bool isScreenshotBtDown = false;

  // Controls beside the tap; all of them last for the visit only.
  bool lockMode = false;
  bool turnAnticlockwise = false;  // starts as the settings say; switching is no move
  bool quickTaps = false;          // the setting: a tap during a turn ends it instead of being dropped
  bool cursorShown = false;
  bool hintUsed = false;  // a level solved after a hint earns at most two stars
  bool timerOn = false;   // the setting, read as the screen starts
  LevelTimer timer;
  std::optional<levelgen::Deductions> deductions;  // of this board's givens, worked out at the first hint
  std::int32_t cursorI = -1, cursorJ = -1;  // -1: not placed yet

  // Dialogs.
  std::int32_t exitType = 0;
  bool isRateDialogShown = false;

  ScreenTransition transition;
  PressFeedback press = PressFeedback::scaling(PRESS_FACTOR);

  GameController() = default;
  GameController(const GameController&) = default;

  void awake() override;   // creation: frame rate, palette
  void start() override;   // screen start
  void update() override;  // per-frame step
  // What the controller places from the window's shape (the stars' row, the hint's panel),
  // placed again when it changes.
  void fitToWindow();
  int fittedWidth = 0, fittedHeight = 0;  // the layout area fitToWindow() last placed for
  std::array<Vec3, 3> fingerDesign_{};      // the design's sizes of the buttons fitToWindow() grows
  void applicationHidden() override;  // keeps an unsolved board for the next visit; stops the timer
  void applicationShown() override;   // the timer runs on

  // Board view.
  void init();
  void initBoard();
  SceneObject* tileAt(std::int32_t i, std::int32_t j) const;
  Vec3 cellPosition(std::int32_t i, std::int32_t j) const;  // centre of cell (i, j), under boardSlot
  TileController* tileControllerAt(std::int32_t i, std::int32_t j) const;

  // Flow scan, delegated to the session; this controller is its listener.
  void scanGraph();
  bool isPassLevel() const;
  void tileStatusChanged(int i, int j) override;
  void levelSolved() override;

  // Play loop.
  void onTileClick(SceneObject* go);
  Task RotateSched(SceneObject* go, std::int32_t direction, float overTime);
  Task passedSched(float overTime);
  void updateTexts();
  void updateMoveCount();
  void updateTimer();  // counts this frame's time and shows it
  void showSolvedTime();  // the time that stands, moved to where it reads on the completion disc
  Task TimerSched();   // a frame each quarter second while the timer shows, so its text moves on
  void updateParText();
  Task StarsSched(float delay);
  // Sets the stars' row and size from the board: between where the solved board comes to
  // rest and the share button.
  void placeStars();

  // Controls beside the tap.
  void onTileTurnBack(SceneObject* go);  // a quarter turn anticlockwise
  void toggleLock(SceneObject* go);      // locking is no move
  bool isLocked(SceneObject* go) const;
  void refuseLockedTurn(SceneObject* go);  // no move: the lock sound and a shake of its mark
  void OnUndoClick();
  void OnRedoClick();
  void OnLockModeClick();
  void OnTurnModeClick();
  bool undo();  // false when there is nothing to undo now
  bool redo();  // false when there is nothing to redo now
  void updateControls();
  void OnHintClick();
  void OnDailyShareClick();
  void showHint();
  void hideHint();
  bool hintShown() const;
  void placeHintPanel();

  // Menu and dialogs.
  void OnMenuClick();
  void OnDialogMenuClick();
  void onNextLevelClick();
  void onRestartClick();
  void onLevelsClick();
  void onHomeClick();
  void onYesClick();
  void onNoClick();
  void onRateOkClick();
  void onRateLaterClick();
  void OnScreenshotClick();
  void OnDialogScreenshotClick();
  Task ShowMenuDialogSched(float overTime);  // with reduced motion: a cut and a cross-fade
  Task HideMenuDialogSched(float overTime);
  bool rateDialogOpen() const;
  bool confirmDialogOpen() const;
  bool menuDialogOpen() const;

  // What a screen reader reads and does: the buttons, the dialogs, the board as a grid.
  void describe(AccessibleView& view) override;
  bool act(const std::string& name, AccessAction action) override;
  bool hasAnnouncements() const override { return !said_.empty(); }

  // Sharing.
  Task TakeSSAndShare();
  Task WaitTakeSSAndShare(float waitTime);
  void share();

  // Transitions.
  Task DisableFadeImageAfterFadeIN() { return transition.DisableFadeImageAfterFadeIN(); }
  void ChangeScene(int sceneIndex);
  Task Fading(int sceneIndex) { return transition.Fading(sceneIndex); }

 private:
  bool loadLevel();
  std::optional<GameModel> readLevel();
  void resumeSavedBoard(const GameModel& level);
  void leaveLevel();  // what is left behind starts afresh next time
  std::string visitName;  // the level or the daily board this visit plays (SavedBoard)
  void recordStars();
  // Moves the pack on past a solved level; the daily puzzle has no pack progress.
  void advanceProgress();
  void captureRestingScales();
  void handlePress(const Input& in);
  void handleRelease();
  void handleOtherButton(const Input& in);
  void handleKeys(const Input& in);
  bool anyDialogOpen() const;
  bool acceptsPress(SceneObject* hit) const;
  std::optional<std::size_t> tileIndexOf(SceneObject* go) const;
  void turnTile(SceneObject* go, bool clockwise);
  // True when the screen may act on a new tap: no turn runs, or quick taps ended it.
  bool readyForTap();
  void showTurnMode();
  void showHistoryTurn(const Move& move, float degrees);
  Task turnPicture(SceneObject* go, float from, float to, float overTime, bool redraw);
  void moveCursor(std::int32_t di, std::int32_t dj);
  void placeCursor();
  void hideCursor();
  void setMenuHeight(float y);
  void setDimAlpha(float alpha);
  void startTask(Task t);

  TurnInFlight turnInFlight_;
  CrossFade menuFade_;  // reduced motion: the menu comes in by it instead of sliding down
  bool pressSolved_ = false;  // this press ended the solving turn: its release is no "continue"
  std::pair<std::int32_t, std::string> pickHint();
  void say(std::string text) { said_.push_back(std::move(text)); }
  void runAccessActions();
  // Says what the turn of `go` did, at `at` in what is still to be said (before a solved level).
  void sayTurn(SceneObject* go, std::size_t at);

  std::vector<std::string> said_;  // announcements not yet described
  std::vector<std::pair<std::string, AccessAction>> accessActions_;  // run by the next update
  const char* turnVerb_ = "turned";  // what the running turn is called when it ends
};

}  // namespace bm

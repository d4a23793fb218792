// The play loop: screen start, the per-frame step, tile taps with their turn animation,
// and the completion sequence.
#include <string>

#include "engine/engine.h"
#include "platform/services.h"
#include "screens/board_motion.h"
#include "screens/continue_prompt.h"
#include "screens/game_visit.h"
#include "screens/accessible_items.h"
#include "screens/game/game_controller.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "screens/game/game_palette.h"
#include "screens/stats_texts.h"
#include "levels/daily_board.h"
#include "levels/scoring.h"
#include "puzzle/game_factory.h"
#include "services/haptics.h"
#include "services/music_singleton.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/play_preferences.h"
#include "state/play_stats.h"
#include "state/saved_board.h"
#include "state/settings.h"

namespace bm {

void GameController::startTask(Task t) { scene().start(std::move(t)); }

// The colour index is drawn here because start() uses it straight away. It indexes four-entry
// palette arrays with no range check, so it has to stay within 0 ... 3.
void GameController::awake() {
  engine().setTargetFrameRate(60);
  colorIndex = engine().randomRange(0, PALETTE_COUNT);
  tileScale = 1;
}

bool GameController::loadLevel() {
  std::optional<GameModel> level = readLevel();
  if (!level) return false;
  par = levelgen::parOf(*level);
  visitName = isDaily ? "daily " + DailyPuzzle::isoText(dailyDate)
                      : "pack " + std::to_string(GameParams::currentPack) + " level " +
                            std::to_string(GameParams::currentLevelOf(GameParams::currentPack));
  resumeSavedBoard(*level);
  if (!session) session.emplace(std::move(*level));
  gameModel = &session->board();
  return true;
}

// A board left in progress when the game went out of sight (a reload, a closed window)
// comes back as it was; a damaged one is dropped and the level starts afresh.
void GameController::resumeSavedBoard(const GameModel& level) {
  const std::optional<std::string> saved = SavedBoard::of(visitName);
  if (!saved) return;
  session = PlaySession::restore(level, *saved);
  if (session) {
    timer.resumeFrom(SavedBoard::secondsOf(visitName));
    return;
  }
  if (Log* log = services().log) log->line("game: the saved board of " + visitName + " is damaged; starting afresh");
  SavedBoard::forget(visitName);
}

void GameController::applicationShown() { timer.show(); }

void GameController::applicationHidden() {
  timer.hide();
  if (session && !isPassed && !transition.changing() && !engine().sceneLoadPending())
    SavedBoard::save(visitName, session->save(), timerOn ? timer.seconds() : 0.0);
}

std::optional<GameModel> GameController::readLevel() {
  const GameVisit visit = GameVisit::of(scene());
  isDaily = visit.daily;
  if (isDaily) {
    // The date is taken once: a visit that runs past midnight stays on its own board, and
    // so does its restart.
    dailyDate = visit.date.value_or(DailyPuzzle::today());
    return GameFactory::initGameModelFromString(levelgen::dailyLevelString(dailyDate));
  }
  const std::int32_t pack = GameParams::currentPack;
  const std::int32_t count = GameParams::levelCount(pack);
  const std::int32_t level = GameParams::currentLevelOf(pack);
  if ((level < 1 || level > count) && count >= 1) {
    // A stored level the list no longer holds (a shortened list): start the pack over. A
    // stored pack outside 5 ... 9 plays pack 5's levels but keeps no progress of its own, so
    // it becomes pack 5, whose level 1 can then be stored.
    const bool knownPack = pack >= 5 && pack <= 9;
    if (Log* log = services().log)
      log->line("game: level " + std::to_string(level) + " is not in pack " + std::to_string(pack) +
                (knownPack ? "; opening level 1" : "; opening level 1 of pack 5"));
    if (!knownPack) GameParams::setCurrentPack(5);
    GameParams::setCurrentLevel(1);
  }
  std::optional<GameModel> board = GameParams::currentGameModel();
  if (!board) {
    if (Log* log = services().log)
      log->line("game: level " + std::to_string(GameParams::currentLevelOf(pack)) + " of pack " +
                std::to_string(pack) + " has no board; back to the pack selection");
  }
  return board;
}

void GameController::captureRestingScales() {
  press.clearButtons();
  for (SceneObject* bt : {nextBt, restartBt, levelBt, dialogScreenshotBt, homeBt, yesBt, noBt, rateOkBt,
                          rateLaterBt, screenshotBt, dailyShareBt, menuBt, dialogMenuBt, redoBt, undoBt, hintBt, lockModeBt, turnModeBt})
    press.addButton(bt);
}

void GameController::start() {
  transition.bind(scene(), fadeImage, fadeAnim);
  press.bind(engine(), scene());
  press.selectedObj = nullptr;
  press.focus.accept = [this](SceneObject* o) { return acceptsPress(o); };

  scene().camera().background = GAME_BGCOLORS[static_cast<std::size_t>(colorIndex)];
  if (circle && circle->sprite()) circle->sprite()->color = GAME_SUCCESS_BGCOLORS[static_cast<std::size_t>(colorIndex)];

  if (!loadLevel()) {
    ChangeScene(Settings::PACK_SCENE);
    return;
  }
  quickTaps = PlayPreferences::on(PlayPreference::QuickTaps);
  timerOn = PlayPreferences::on(PlayPreference::Timer);
  if (timerText) timerText->setActive(timerOn);
  if (timerOn) {
    updateTimer();
    startTask(TimerSched());
  }
  turnAnticlockwise = PlayPreferences::on(PlayPreference::AnticlockwiseTaps);
  init();
  fitToWindow();
  initBoard();
  scanGraph();

  captureRestingScales();
  if (confirmText && confirmText->text()) confirmText->text()->text = "Do you want to exit\nthis level ?";
  if (nextBt) {
    nextBt->transform().setLocalPosition({0, -tileBound, 0});
    nextBt->setActive(!isDaily);  // the daily board has no next level
  }
  updateTexts();
  updateMoveCount();
  updateParText();
  updateControls();
  showTurnMode();
  startTask(DisableFadeImageAfterFadeIN());
}

// A dialog that is missing from the scene counts as closed, just like an inactive one.
bool GameController::rateDialogOpen() const { return rateDialog && rateDialog->activeSelf(); }
bool GameController::confirmDialogOpen() const { return confirmDialog && confirmDialog->activeSelf(); }
bool GameController::menuDialogOpen() const { return menuDialog && menuDialog->activeSelf(); }
bool GameController::anyDialogOpen() const { return rateDialogOpen() || confirmDialogOpen() || menuDialogOpen(); }

bool GameController::acceptsPress(SceneObject* hit) const {
  auto isOneOf = [hit](std::initializer_list<SceneObject*> buttons) {
    for (SceneObject* b : buttons)
      if (b && hit == b) return true;
    return false;
  };
  if (rateDialogOpen()) return isOneOf({rateOkBt, rateLaterBt});
  if (confirmDialogOpen()) return isOneOf({yesBt, noBt});
  if (menuDialogOpen()) return isOneOf({nextBt, restartBt, levelBt, dialogScreenshotBt, homeBt, dialogMenuBt});
  return isOneOf({menuBt, redoBt, undoBt, hintBt, lockModeBt, turnModeBt, screenshotBt, dailyShareBt});
}

void GameController::fitToWindow() {
  fittedWidth = engine().windowWidth();
  fittedHeight = engine().layoutHeight();
  // The holders first: this controller may update before them in the frame the shape changes.
  for (SceneObject* o : scene().objects())
    if (auto* slot = o->get<ui::WideSlot>()) slot->apply();
  placeStars();
  placeHintPanel();
  // A finger wide on a small phone: the buttons the design made smaller than the others.
  const float ppu = scene().camera().pixelsPerUnit(engine().screenHeight());
  const float wanted = 48 * engine().pixelsPerPoint();
  const std::pair<SceneObject*, Vec3*> small[] = {
      {lockModeBt, &fingerDesign_[0]}, {turnModeBt, &fingerDesign_[1]}, {nextBt, &fingerDesign_[2]}};
  for (auto [bt, design] : small) {
    if (!bt || !bt->sprite() || !bt->sprite()->sprite) continue;
    if (design->x == 0) *design = bt->transform().localScale();
    const Transform* parent = bt->transform().parent();
    const float holder = parent ? parent->lossyScale().x : 1.0f;
    const Sprite* look = bt->sprite()->sprite;
    const float shown = std::min(look->width * design->x, look->height * design->y) * ppu * holder;
    const float k = shown > 0 && shown < wanted ? (wanted + 0.01f) / shown : 1.0f;  // never under by rounding
    bt->transform().setLocalScale({design->x * k, design->y * k, design->z});
  }
  captureRestingScales();
}

void GameController::update() {
  if (engine().windowWidth() != fittedWidth || engine().layoutHeight() != fittedHeight) fitToWindow();
  // Once the screen is being left, a second action could advance the progress again.
  if (transition.changing() || engine().sceneLoadPending()) return;
  updateTimer();
  runAccessActions();
  // On the open board the arrows move the cursor; over a dialog they move the focus ring,
  // and Enter or Space show it.
  KeyboardFocus::Keys keys;
  keys.arrows = anyDialogOpen() || isPassed;
  keys.enterShows = anyDialogOpen();
  const Input in = press.frameInput(keys);
  // A pointer press hides the cursor, and so does the focus ring: one keyboard mark at a time.
  if (in.anyPointerDown() || press.focus.focused()) hideCursor();
  // A hint stays until the player taps anywhere (or turns a tile).
  if (in.anyPointerDown() && hintShown()) hideHint();
  if (in.backDown && !rateDialogOpen()) {
    if (confirmDialogOpen())
      onNoClick();
    else if (menuDialogOpen())
      OnDialogMenuClick();
    else if (isDaily)
      onHomeClick();  // back to the menu the daily was opened from
    else
      onLevelsClick();
    return;
  }
  if (in.pointerDown)
    handlePress(in);
  else if (in.pointerUp)
    handleRelease();
  else if (in.secondaryDown || in.middleDown)
    handleOtherButton(in);
  else
    handleKeys(in);
}

void GameController::handlePress(const Input& in) {
  isScreenshotBtDown = false;
  pressSolved_ = false;
  for (SceneObject* hit : press.hitsAtPointer()) {
    if (!hit->collider()) continue;
    if (anyDialogOpen()) {
      if (!acceptsPress(hit)) continue;
    } else if (hit == screenshotBt || !acceptsPress(hit)) {
      if (!isPassed) {
        // Shift+click and the lock mode lock instead of turning.
        if (lockMode || in.mods.shift)
          toggleLock(hit);
        else
          onTileClick(hit);
      } else if (screenshotBt && hit == screenshotBt) {
        isScreenshotBtDown = true;
        press.select(hit);
      }
      continue;
    }
    press.select(hit);
    return;
  }
}

void GameController::handleRelease() {
  press.restoreAll();
  const auto hits = press.hitsAtPointer();
  bool ran;
  if (rateDialogOpen()) {
    const PressFeedback::ButtonAction buttons[] = {{rateOkBt, [this] { onRateOkClick(); }},
                                                   {rateLaterBt, [this] { onRateLaterClick(); }}};
    ran = press.dispatch(hits, buttons);
  } else if (confirmDialogOpen()) {
    const PressFeedback::ButtonAction buttons[] = {{noBt, [this] { onNoClick(); }},
                                                   {yesBt, [this] { onYesClick(); }}};
    ran = press.dispatch(hits, buttons);
  } else {
    const PressFeedback::ButtonAction buttons[] = {
        {nextBt, [this] { onNextLevelClick(); }},
        {restartBt, [this] { onRestartClick(); }},
        {levelBt, [this] { onLevelsClick(); }},
        {dialogScreenshotBt, [this] { OnDialogScreenshotClick(); }},
        {homeBt, [this] { onHomeClick(); }},
        {menuBt, [this] { OnMenuClick(); }},
        {dialogMenuBt, [this] { OnDialogMenuClick(); }},
        {screenshotBt, [this] { OnScreenshotClick(); }},
        {dailyShareBt, [this] { OnDailyShareClick(); }},
        {undoBt, [this] { OnUndoClick(); }},
        {redoBt, [this] { OnRedoClick(); }},
        {hintBt, [this] { OnHintClick(); }},
        {lockModeBt, [this] { OnLockModeClick(); }},
        {turnModeBt, [this] { OnTurnModeClick(); }}};
    ran = press.dispatch(hits, buttons);
  }
  // Once solved, a tap anywhere but on a button moves on.
  if (!ran && isPassed && !isScreenshotBtDown && !pressSolved_) onNextLevelClick();
  press.selectedObj = nullptr;
}

void GameController::onTileClick(SceneObject* go) { turnTile(go, !turnAnticlockwise); }

void GameController::onTileTurnBack(SceneObject* go) { turnTile(go, false); }

void GameController::turnTile(SceneObject* go, bool clockwise) {
  if (!readyForTap()) return;
  if (isLocked(go)) {
    refuseLockedTurn(go);
    return;
  }
  MusicSingleton::PlayClickSound();
  const std::optional<std::size_t> k = tileIndexOf(go);
  if (!session || !k || !tileControllers[*k]) return;
  const std::optional<Move> move =
      session->turn(static_cast<std::int32_t>(*k), clockwise ? Turning::Clockwise : Turning::Anticlockwise);
  if (!move) return;
  hideHint();
  turnVerb_ = clockwise ? "turned" : "turned back";
  if (clockwise) {
    startTask(RotateSched(go, move->from, 0.15f));
  } else {
    const float a = static_cast<float>(move->from) * -90.0f;
    startTask(turnPicture(go, a, a + 90.0f, 0.15f, false));
  }
  updateMoveCount();
  updateControls();
}

bool GameController::readyForTap() {
  if (!isRotating) return true;
  if (!quickTaps) return false;
  turnInFlight_.finishNow();  // its scan included: the tap may find the level solved
  pressSolved_ = isPassed;
  return !isRotating && !isPassed;
}

// Expects the direction from before the turn. Direction 3 runs from -270 to -360, which looks the
// same as direction 0.
Task GameController::RotateSched(SceneObject* go, std::int32_t direction, float overTime) {
  const float a = static_cast<float>(direction) * -90.0f;
  return turnPicture(go, a, a - 90.0f, overTime, false);
}

// One quarter turn of a tile's picture, then the flow scan. `redraw` draws the tile from
// its model first (undo puts the model back as it was, crosses included).
Task GameController::turnPicture(SceneObject* go, float from, float to, float overTime, bool redraw) {
  isRotating = true;
  TileController* tc = go->get<TileController>();
  auto turnTo = [go, tc](float degrees) {
    if (tc)
      tc->setPictureRotation(degrees);
    else
      go->transform().setLocalRotation(degrees);
  };
  auto [step, done] = turnInFlight_.wrap([turnTo, from, to](float t) { turnTo(lerpAngle(from, to, t)); },
                                          [this, go, tc, redraw] {
                                            if (redraw && tc) tc->updateSprite();
                                            // What the turn did is said before a solved level is.
                                            const std::size_t at = said_.size();
                                            scanGraph();
                                            sayTurn(go, at);
                                            isRotating = false;
                                          });
  return tween(engine(), overTime, std::move(step), std::move(done));
}

void GameController::levelSolved() {
  updateTimer();  // up to the solving turn; from here the time stands
  SavedBoard::forget(visitName);
  MusicSingleton::PlaySuccessSound();
  Haptics::pulse(Haptics::kSolveMilliseconds);
  isPassed = true;
  recordStars();
  if (!isDaily)
    PlayStats::recordSolve(GameParams::currentPack, moveCount, par,
                           timerOn ? std::optional<std::int32_t>(static_cast<std::int32_t>(timer.seconds()))
                                   : std::nullopt);
  say(solvedText(moveCount, par, earnedStars));
  if (board)
    for (SceneObject* tile : tiles)
      if (tile) tile->transform().setParent(&board->transform(), true);
  startTask(passedSched(0.8f));
  // Alongside the sequence, from when the circle appears; its timing stays its own.
  if (par) startTask(StarsSched(0.8f / 3.0f));
}

Task GameController::passedSched(float overTime) {
  for (std::size_t k = 0; k < tileControllers.size(); ++k) {
    TileController* tc = tileControllers[k];
    if (tc && tc->tileModel() && tc->tileModel()->type() > 5) tc->PassedUpdate();
  }
  if (menuBt) menuBt->setActive(false);
  // The controls beside the tap go with it: the board no longer reacts.
  updateControls();
  hideCursor();
  for (TileController* tc : tileControllers)
    if (tc && tc->locked()) tc->setLocked(false);
  co_await seconds(overTime / 3.0f);
  // Upright the board rises to make room for the stars under it; on a wide window they
  // show beside it.
  const Vec3 rest = ui::wideLayout(engine()) ? Vec3{} : Vec3{0, tileBound / 5.0f, 0};
  const BoardClosing closing(circle, board, rest);
  startTask(tween(
      engine(), overTime, [closing](float t) { closing.apply(t); },
      [this] {
        if (screenshotBt) screenshotBt->setActive(true);
        if (dailyShareBt) dailyShareBt->setActive(isDaily && par.has_value());
        startTask(fadeInContinueText(engine(), continueText));
        showSolvedTime();
      }));
}

void GameController::updateTexts() {
  if (isDaily) {
    const std::string n = gameModel ? std::to_string(gameModel->row()) : "";
    if (levelText) levelText->setActive(false);
    if (dailyText && dailyText->text()) {
      dailyText->setActive(true);
      dailyText->text()->text = "Daily \u00b7 " + DailyPuzzle::shortText(dailyDate);
    }
    if (packText && packText->text()) packText->text()->text = "Size: " + n + "x" + n;
    return;
  }
  const std::int32_t pack = GameParams::currentPack;
  if (levelText && levelText->text()) levelText->text()->text = "Level: " + std::to_string(GameParams::currentLevelOf(pack));
  // The board's own size: a shipped level's is its pack's, a hand-made list may hold any.
  if (packText && packText->text())
    packText->text()->text = gameModel ? "Size: " + std::to_string(gameModel->row()) + "x" + std::to_string(gameModel->col())
                                       : "Size: " + std::to_string(pack) + "x" + std::to_string(pack);
}

void GameController::updateTimer() {
  if (!timerOn) return;
  timer.tick(engine().now(), !isPassed && !anyDialogOpen());
  if (timerText && timerText->text())
    timerText->text()->text = stats::durationText(static_cast<std::int32_t>(timer.seconds()));
}

// The disc is dark and the prompt takes the row under the share button: the time goes up
// into the share button's row, beside it, in the prompt's white.
void GameController::showSolvedTime() {
  if (!timerOn || !timerText || !timerText->text()) return;
  timerText->text()->color = ui::kWhite;
  Vec3 at = timerText->transform().localPosition();
  if (screenshotBt) at.y = screenshotBt->transform().localPosition().y;
  timerText->transform().setLocalPosition(at);
}

Task GameController::TimerSched() {
  while (!isPassed) {
    co_await seconds(0.25f);
    updateTimer();
  }
}

void GameController::updateMoveCount() {
  moveCount = session ? session->moveCount() : 0;
  if (moveText && moveText->text()) moveText->text()->text = "Move: " + std::to_string(moveCount);
}

}  // namespace bm

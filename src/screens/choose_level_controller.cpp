/*
 * Builds the current pack's level grid and lets the player page through it by button or swipe.
 * start() makes the buttons as one long strip of pages, placeGrid() lays the strip out for the
 * present window, and update() turns a frame's input into a tap, a drag or a step back. The strip
 * moves as a whole: page n shows with the board at -n * pageSpace(), and currentPage is what the
 * dots, the slides and the layout follow. Raising swipes_ stops a slide that is under way.
 */
#include "screens/choose_level_controller.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "screens/level_button_controller.h"
#include "screens/reduced_motion.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "services/admob_utils.h"
#include "services/music_singleton.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace bm {

namespace {
constexpr float kDragSlop = 2.0f;  // world units of travel before a press becomes a swipe
// The grid's width: six columns of buttons.
constexpr float kButtonWidth = 12.4f;  // the level button's picture (the layout's template)
// From the left edge of the first column to the right edge of the last: the centres span 2 *
// MAX_X, and half a button sticks out on either side.
constexpr float kGridWidth = 2 * ChooseLevelController::MAX_X + kButtonWidth;
constexpr float kWideGridWidth = (ChooseLevelController::WIDE_COLUMNS - 1) * ChooseLevelController::GRID_STEP + 12.4f;

// The grid's own units per world unit of the finger's travel (its holder grows it on a wide window).
float gridUnitsPer(const SceneObject* slot) {
  // With a holder scaled by 2, 10 world units of finger travel are 5 units of the grid, so the
  // page stays under the finger. A missing slot or a scale that is not positive counts as 1.
  const float k = slot ? slot->transform().localScale().x : 1.0f;
  return k > 0 ? 1.0f / k : 1.0f;
}
}  // namespace

void ChooseLevelController::start() {
  maxPage = 1;
  float y = MAX_Y;
  float dx = 0;
  const auto [current, passed, count] = GameParams::getPackInfo(GameParams::currentPack);

  // A negative count gives an empty list, and the loops below then do nothing.
  buttons.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
  uprightPlaces_.clear();
  for (int j = 0; j < count; ++j) {
    // A page's first button goes back to the top row and moves one page to the right. This must be
    // tested before the row step, or a new page would start one row too low.
    if (j >= 1 && j % PAGE_SIZE == 0) {
      y = MAX_Y;
      ++maxPage;
      dx += PAGE_SPACE;
    } else if (j >= 1 && j % COLUMNS == 0) {
      y -= GRID_STEP;
    }
    Vec3 at{dx + static_cast<float>(j % COLUMNS) * GRID_STEP - MAX_X, y, 0};
    SceneObject& copy = scene().instantiate(*levelButtonTemplate, at, levelButtonTemplate->transform().localRotation());
    copy.setName("buttons[" + std::to_string(j) + "]");
    copy.setActive(true);
    copy.transform().setParent(&board->transform(), false);
    // Kept apart from the buttons' own positions, which a wide layout overwrites, so that
    // placeGrid() can go back to the upright grid.
    uprightPlaces_.push_back(at);
    if (auto* lb = copy.get<LevelButtonController>()) {
      lb->setText(j + 1);
      lb->setStars(LevelStars::best(GameParams::currentPack, j + 1));
    }
    buttons[static_cast<std::size_t>(j)] = &copy;
  }

  // `passed` counts levels while i starts at 0: with 3 passed of 5, the indices 3 and 4 are
  // locked, which are levels 4 and 5.
  for (int i = std::max(passed, 0); i < count; ++i)
    if (auto* lb = buttons[static_cast<std::size_t>(i)]->get<LevelButtonController>()) lb->setDisable();

  // A stored current level outside the list (a damaged store, a shortened list) marks
  // no button and opens the first page.
  const bool currentInList = current >= 1 && current <= count;
  if (currentInList)
    if (auto* lb = buttons[static_cast<std::size_t>(current - 1)]->get<LevelButtonController>()) lb->setCurrentLevel();

  // Levels count from 1 and pages from 0; without the - 1 the last level of a page would open the
  // next one.
  currentPage = currentInList ? (current - 1) / PAGE_SIZE : 0;
  // The dots need the final maxPage and are positioned by placeGrid(), so they are made between
  // the two.
  makePageDots();
  placeGrid();
  updatePageDots();

  press_.bind(engine(), scene());
  registerButtons();
  // Set only now, so that the placeGrid() call above does not register buttons before press_ is
  // bound. From here on each new layout registers them itself.
  started_ = true;

  if (packText && packText->text()) {
    const std::string n = std::to_string(GameParams::currentPack);
    packText->text()->text = n + "x" + n;
  }

  transition_.bind(scene(), fadeImage, fadeAnim);
  transition_.beginFadeIn();
}

void ChooseLevelController::placeGrid() {
  // Remembered so that update() lays the grid out again only when the window's size has changed.
  fittedWidth_ = engine().windowWidth();
  fittedHeight_ = engine().layoutHeight();
  wide_ = ui::wideLayout(engine());
  for (std::size_t j = 0; j < buttons.size() && j < uprightPlaces_.size(); ++j) {
    Vec3 at = uprightPlaces_[j];
    if (wide_) {
      // k is the place within the page. Columns are centred on the page's middle, and rows run
      // down from +GRID_STEP: the first at +GRID_STEP, the second at 0, the third at -GRID_STEP.
      const int k = static_cast<int>(j) % PAGE_SIZE, page = static_cast<int>(j) / PAGE_SIZE;
      at = {static_cast<float>(page) * WIDE_PAGE_SPACE +
                (static_cast<float>(k % WIDE_COLUMNS) - static_cast<float>(WIDE_COLUMNS - 1) / 2) * GRID_STEP,
            static_cast<float>(1 - k / WIDE_COLUMNS) * GRID_STEP, 0};
    }
    buttons[j]->transform().setLocalPosition(at);
  }
  // A finger wide on a small phone (the wide grid's holder sizes its own).
  const Vec3 base = levelButtonTemplate ? levelButtonTemplate->transform().localScale() : Vec3{1, 1, 1};
  const float shown = kButtonWidth * scene().camera().pixelsPerUnit(engine().screenHeight());
  const float wanted = 48 * engine().pixelsPerPoint();
  // A button shown 40 pixels wide where 48 are wanted grows by 48.01 / 40, about 1.2. One that is
  // already large enough keeps the template's size.
  const float k = !wide_ && shown > 0 && shown < wanted ? (wanted + 0.01f) / shown : 1.0f;  // never under by rounding
  buttonScls.clear();
  for (SceneObject* b : buttons) {
    // Scaled from the template, not from the button's present size, or repeated resizing would add
    // up.
    b->transform().setLocalScale({base.x * k, base.y * k, base.z});
    buttonScls.push_back(b->transform().localScale());
  }
  if (started_) registerButtons();
  const float step = 5.0f;
  // Centres the row of dots: three pages put them at -5, 0 and 5.
  for (std::size_t k = 0; k < pageDots.size(); ++k)
    pageDots[k]->transform().setLocalPosition(
        {(static_cast<float>(k) - static_cast<float>(maxPage - 1) / 2) * step, wide_ ? WIDE_DOTS_Y : pageDotsY, 0});
  // The page distance differs between the two layouts, so the board has to jump to where the
  // current page now lies.
  if (board) board->transform().setLocalPosition({-pageSpace() * static_cast<float>(currentPage), 0, 0});
  hideOtherPages();
}

void ChooseLevelController::registerButtons() {
  press_.clearButtons();  // their resting sizes are taken again
  for (SceneObject* b : {BackBt, nextBt, previewBt, playBt}) press_.addButton(b);
  for (SceneObject* b : buttons) press_.addButton(b);
}

void ChooseLevelController::update() {
  // Stands before the check for leaving, so the grid still fits a window resized during the fade.
  if (engine().windowWidth() != fittedWidth_ || engine().layoutHeight() != fittedHeight_) placeGrid();
  // Leaving: a second action would only repeat its click and its interstitial count.
  if (transition_.changing()) return;
  const Input in = press_.frameInput();
  if (in.backDown) {
    onBackClick();
    return;
  }
  if (in.pointerDown) {
    press_.press({});
    beginDrag(in);
  } else if (in.pointerUp) {
    press_.restoreAll();
    // A release ends a swipe or is a tap, not both: endDrag() returns true when the finger moved
    // the page, and the button under it is then left alone.
    if (!endDrag(in)) dispatchRelease();
  } else if (dragging_ && in.pointerHeld) {
    followDrag(in);
  }
  // Run every frame because a slide moves the board with no input at all.
  updatePageDots();
  hideOtherPages();
}

void ChooseLevelController::dispatchRelease() {
  const std::vector<SceneObject*> hits = press_.hitsAtPointer();
  const PressFeedback::ButtonAction fixed[] = {
      {BackBt, [this] { onBackClick(); }},
      {playBt, [this] { onPlayClick(); }},
      {nextBt, [this] { onNextClick(); }},
      {previewBt, [this] { onePreviewClick(); }},
  };
  for (SceneObject* hit : hits) {
    if (!hit->collider()) continue;
    if (press_.dispatch({hit}, fixed)) continue;
    // Keeps a fixed button that dispatch() did not take away from the level handler.
    if (hit != BackBt && hit != playBt && hit != nextBt && hit != previewBt) onButtonClick(hit);
  }
}


void ChooseLevelController::beginDrag(const Input& in) {
  dragging_ = true;
  swiped_ = false;
  // The finger's start is in world units, the board's in the holder's own units; followDrag()
  // converts the travel before adding the two.
  dragFromX_ = engine().screenToWorld(in.pointerScreen).x;
  boardFromX_ = board ? board->transform().localPosition().x : 0;
}

void ChooseLevelController::followDrag(const Input& in) {
  if (!board) return;
  const float dx = (engine().screenToWorld(in.pointerScreen).x - dragFromX_) * gridUnitsPer(gridSlot);
  // Travel within the slop leaves the board still and the press a tap. Once beyond it the gesture
  // stays a swipe, even if the finger comes back.
  if (!swiped_ && std::abs(dx) > kDragSlop) {
    swiped_ = true;
    ++swipes_;
    press_.restoreAll();  // the pressed button lets go: the finger is moving the page
  }
  if (!swiped_) return;
  Vec3 p = board->transform().localPosition();
  p.x = boardFromX_ + dx;
  board->transform().setLocalPosition(p);
}

bool ChooseLevelController::endDrag(const Input& in) {
  // Read before the flags are cleared, which has to happen on both ways out.
  const bool was = dragging_ && swiped_;
  dragging_ = false;
  swiped_ = false;
  if (!was) return false;
  const float dx = (engine().screenToWorld(in.pointerScreen).x - dragFromX_) * gridUnitsPer(gridSlot);
  const int before = currentPage;
  // Travel beyond a third of the grid's width turns one page, however long the swipe. Moving left
  // (dx < 0) goes forward, and the clamp holds the first and last page.
  if (std::abs(dx) > (wide_ ? kWideGridWidth : kGridWidth) / 3) currentPage = std::clamp(currentPage + (dx < 0 ? 1 : -1), 0, maxPage - 1);
  if (currentPage != before) MusicSingleton::PlayClickSound();
  slideToCurrentPage();  // to the new page, or back to the one it was on
  return true;
}

void ChooseLevelController::makePageDots() {
  pageDots.clear();
  if (!pageDotSpr) return;
  const float size = 2.2f;
  // Divides out the picture's width so that a dot comes out 2.2 units wide: a picture 4.4 wide is
  // scaled by 0.5. A width of zero counts as 1.
  const float sw = pageDotSpr->width > 0 ? pageDotSpr->width : 1;
  for (int k = 0; k < maxPage; ++k) {
    SceneObject& dot = scene().create("pageDots[" + std::to_string(k) + "]", gridSlot);
    dot.addSprite(pageDotSpr, pageDotOffColor, 100);
    dot.transform().setLocalScale({size / sw, size / sw, 1});
    pageDots.push_back(&dot);  // placed by placeGrid()
  }
}

void ChooseLevelController::updatePageDots() {
  for (std::size_t k = 0; k < pageDots.size(); ++k)
    if (SpriteRenderer* r = pageDots[k]->sprite())
      r->color = static_cast<int>(k) == currentPage ? pageDotColor : pageDotOffColor;
}

void ChooseLevelController::hideOtherPages() {
  // A button partly inside shows: of the design area's width upright, of a page's on a wide
  // window (in the grid's holder, whose middle the page's middle is).
  const float half = (wide_ ? kWideGridWidth / 2 : ui::visibleWidth(scene()) / 2) + 6.2f;
  const float centre = wide_ ? 0 : scene().camera().position.x;
  for (SceneObject* b : buttons) {
    // On a wide window the place is taken within the holder, where the page's middle is 0, so the
    // holder's scale does not matter; upright it is compared in world units with the camera's
    // middle.
    const float x = wide_ && board ? board->transform().localPosition().x + b->transform().localPosition().x
                                   : b->transform().worldPosition().x;
    const bool inside = std::abs(x - centre) < half;
    if (b->activeSelf() != inside) b->setActive(inside);
  }
}

void ChooseLevelController::onBackClick() {
  MusicSingleton::PlayClickSound();
  AdmobUtils::showInterstitialByPlayCount();
  ChangeScene(Settings::PACK_SCENE);
}

void ChooseLevelController::onPlayClick() {
  MusicSingleton::PlayClickSound();
  ChangeScene(Settings::GAME_SCENE);
}

void ChooseLevelController::onNextClick() {
  MusicSingleton::PlayClickSound();
  // Stops at the last page, where a tap slides to the place the board already has.
  currentPage = std::min(currentPage + 1, maxPage - 1);
  slideToCurrentPage();
}

void ChooseLevelController::onePreviewClick() {
  MusicSingleton::PlayClickSound();
  currentPage = std::max(currentPage - 1, 0);
  slideToCurrentPage();
}

void ChooseLevelController::slideToCurrentPage() {
  Vec3 target{-pageSpace() * static_cast<float>(currentPage), 0, 0};
  if (slidesAreCuts() && board) {
    ++swipes_;  // ends a slide under way
    board->transform().setLocalPosition(target);
    scene().start(pageFade_.in(board));
    return;
  }
  // Starts from where the board is now, so a swipe let go halfway goes on from under the finger.
  scene().start(MoveObject(board, board->transform().localPosition(), target, 0.2f));
}

void ChooseLevelController::onButtonClick(SceneObject* go) {
  for (std::size_t level = 1; level <= buttons.size(); ++level) {
    // The button let go must also be press_.selectedObj, so a release over some other level opens
    // nothing. Objects that are not in the list fall through without effect.
    if (go == buttons[level - 1] && press_.selectedObj == go) {
      MusicSingleton::PlayClickSound();
      // Stored before the scene changes, counted from 1.
      GameParams::setCurrentLevel(static_cast<std::int32_t>(level));
      ChangeScene(Settings::GAME_SCENE);
      return;
    }
  }
}

Task ChooseLevelController::MoveObject(SceneObject* go, Vec3 source, Vec3 target, float overTime) {
  const double startTime = go->scene().engine().now();
  // The count at the start of this slide; a different value later means a swipe or a cut has taken
  // over, and the slide ends without touching the board again.
  const int swipes = swipes_;
  for (;;) {
    if (swipes_ != swipes) co_return;  // a finger has taken the grid
    const double now = go->scene().engine().now();
    if (now < startTime + overTime) {
      go->transform().setLocalPosition(lerp(source, target, static_cast<float>((now - startTime) / overTime)));
      co_await nextFrame();
    } else {
      // Sets the exact target, as the last frame before the end falls short of it.
      go->transform().setLocalPosition(target);
      co_return;
    }
  }
}

}  // namespace bm

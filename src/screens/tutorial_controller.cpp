/*
 * Runs a fixed lesson in which a press on a tile starts a short turn, and the end of that turn
 * decides which tile is live next. The press goes from update to OnTileClick, which picks the
 * turn; RotateSched animates it, and finishTurn lights the tile and moves the border on. In
 * between, isRotating holds off further turns. The last tile stores the tutorial as played and
 * starts the ending, and from then on a tap can also leave the lesson.
 */
#include "screens/tutorial_controller.h"

#include "engine/engine.h"
#include "screens/board_motion.h"
#include "screens/continue_prompt.h"
#include "services/admob_utils.h"
#include "services/music_singleton.h"
#include "state/play_preferences.h"
#include "state/settings.h"

namespace bm {

namespace {
constexpr Color kDimColor = Color::bytes(112, 112, 112);

void tint(SceneObject* obj, Color c) {
  if (obj && obj->sprite()) obj->sprite()->color = c;
}
void setSprite(SceneObject* obj, const Sprite* s) {
  if (obj && obj->sprite()) obj->sprite()->sprite = s;
}
void enableCollider(SceneObject* obj, bool enabled) {
  if (obj && obj->collider()) obj->collider()->enabled = enabled;
}
void setTextColor(SceneObject* obj, Color c) {
  if (obj && obj->text()) obj->text()->color = c;
}
}  // namespace

void TutorialController::start() {
  quickTaps = PlayPreferences::on(PlayPreference::QuickTaps);
  press_.bind(engine(), scene());
  press_.addButton(homeBt);
  press_.addButton(nextBt);
  // By keyboard the lesson is played on the focus ring: it reaches the tile to turn next,
  // the only one whose collider is on.
  for (SceneObject* t : {tile1, tile2, tile3, tile5}) press_.focus.addTarget(t);
  if (guideText && guideText->text()) guideText->text()->text = "Touch the pipes to complete\nthe plumbing system.";
  transition_.bind(scene(), fadeImage, fadeAnim);
  transition_.beginFadeIn();
}

void TutorialController::update() {
  // Leaving: a second action would only repeat its click and its interstitial count.
  if (transition_.changing()) return;
  // Once solved, Enter or Space move on as a tap anywhere does (unless the ring is on a button).
  KeyboardFocus::Keys keys;
  keys.enterShows = !isSuccess;
  const Input in = press_.frameInput(keys);
  if (in.backDown) {
    OnHomeClick();
    return;
  }
  // A frame with a pointer event is left to the branches below, so that only one of the two acts.
  if (isSuccess && !in.anyPointerEvent())
    for (const KeyStroke& k : in.keysDown)
      if (k.key == Key::Return || k.key == Key::Space) {
        OnNextClick();
        return;
      }
  if (in.pointerDown) {
    // Cleared on each press and set again just for Home and Next, so the release can tell a tap
    // that began on a button and slid off it from one that began elsewhere.
    isBackMouseDown = false;
    // Quick taps end the running turn first, so the tap finds the board as that turn left
    // it (the next tile live).
    if (quickTaps) turnInFlight_.finishNow();
    // The first hit with a collider takes the press; those after it are not tried.
    for (SceneObject* hit : press_.hitsAtPointer()) {
      if (!hit->collider()) continue;
      if (hit != homeBt && hit != nextBt) {
        OnTileClick(hit);  // tiles act on the press
        return;
      }
      isBackMouseDown = true;
      press_.select(hit);
      return;
    }
    return;
  }
  if (in.pointerUp) {
    press_.restoreAll();
    const PressFeedback::ButtonAction table[] = {
        {homeBt, [this] { OnHomeClick(); }},
        {nextBt, [this] { OnNextClick(); }},
    };
    bool acted = false;
    for (SceneObject* hit : press_.hitsAtPointer())
      if (hit->collider() && press_.dispatch({hit}, table)) {
        acted = true;
        break;
      }
    // Once solved, a tap anywhere that did not start on Home or Next moves on.
    if (isSuccess && !isBackMouseDown && !acted) OnNextClick();
  }
}

void TutorialController::OnHomeClick() {
  MusicSingleton::PlayClickSound();
  AdmobUtils::showInterstitialByPlayCount();
  ChangeScene(Settings::MENU_SCENE);
}

void TutorialController::OnNextClick() {
  MusicSingleton::PlayClickSound();
  AdmobUtils::showInterstitialByPlayCount();
  ChangeScene(Settings::PACK_SCENE);
}

// Tiles 2 and 3 turn twice, so a count picks their first or second turn. It goes up when the first
// turn starts, which is enough because isRotating keeps the second from starting before finishTurn
// has run.
void TutorialController::OnTileClick(SceneObject* go) {
  if (isRotating || !go) return;
  struct Turn {
    int direction;
    bool isFinish, isChangeSpr;
    const Sprite* finishSpr;
    SceneObject* nextGo;
  };
  Turn turn{};
  if (go == tile1) {
    // The direction is the number of quarter turns the tile already has behind it from angle 0:
    // tile1 stands at -90, so it has 1.
    turn = {1, true, true, tile1Finish, tile2};
  } else if (go == tile2 && count2 == 0) {
    turn = {0, false, false, tile2Finish, tile3};
    count2 = 1;
  } else if (go == tile2 && count2 == 1) {
    turn = {1, true, true, tile2Finish, tile3};
  } else if (go == tile3 && count3 == 0) {
    // The sprite changes on this first turn already, because at -180 the corner meets tile2,
    // though the tile still needs another turn.
    turn = {1, false, true, tile3Finish, tile5};
    count3 = 1;
  } else if (go == tile3 && count3 == 1) {
    turn = {2, true, true, tile3Finish, tile5};
  } else if (go == tile5) {
    turn = {1, true, true, tile5Finish, tile1};
  } else {
    return;
  }
  MusicSingleton::PlayClickSound();
  scene().start(RotateSched(go, turn.direction, TURN_SECONDS, turn.nextGo, turn.isFinish, turn.isChangeSpr,
                            turn.finishSpr));
}

Task TutorialController::RotateSched(SceneObject* go, int direction, float overTime, SceneObject* nextGo,
                                     bool isFinish, bool isChangeSpr, const Sprite* finishSpr) {
  // Nothing here is awaited, so this is a plain function that runs at the call: the flag is up and
  // the turn wrapped before the scene is given the task.
  isRotating = true;
  const float startAngle = -90.0f * static_cast<float>(direction);
  // Direction 1 turns from -90 to -180, direction 2 from -180 to -270.
  const float endAngle = startAngle - 90.0f;
  auto [step, done] = turnInFlight_.wrap(
      [go, startAngle, endAngle](float t) { go->transform().setLocalRotation(lerpAngle(startAngle, endAngle, t)); },
      [this, go, nextGo, isFinish, isChangeSpr, finishSpr] { finishTurn(go, nextGo, isFinish, isChangeSpr, finishSpr); });
  return tween(engine(), overTime, std::move(step), std::move(done));
}

void TutorialController::finishTurn(SceneObject* go, SceneObject* nextGo, bool isFinish, bool isChangeSpr,
                                    const Sprite* finishSpr) {
  if (isChangeSpr) setSprite(go, finishSpr);
  if (isFinish) {
    setSprite(go, finishSpr);
    tint(go, CONNECTED_COLOR);
    // This is what retires a tile. OnTileClick has no count for tile1 or tile5 and would turn them
    // again.
    enableCollider(go, false);
    if (go == tile5) {
      MusicSingleton::PlaySuccessSound();
      if (selectedBorder) selectedBorder->setActive(false);
      // Until now the tiles were not children of the board; they must be before passedSched closes
      // it, or they would not move and shrink with it.
      for (SceneObject* t : {tileOrg, tile1, tile2, tile3, tile4, tile5})
        if (t && board) t->transform().setParent(&board->transform(), true);
      if (guideText && guideText->text()) guideText->text()->text = "Good job!";
      Settings::playedTutorial = true;
      Settings::savePlayedTutorialSettings();
      isSuccess = true;
      scene().start(passedSched(PASSED_SECONDS));
    } else {
      enableCollider(nextGo, true);
      if (selectedBorder && nextGo) {
        const Vec3 at = nextGo->transform().localPosition();
        // The border takes the tile's x and y but keeps its own depth.
        const float z = selectedBorder->transform().localPosition().z;
        selectedBorder->transform().setLocalPosition({at.x, at.y, z});
      }
    }
    if (go == tile3) tint(tile4, CONNECTED_COLOR);
  }
  if (!isFinish && go == tile3) tint(tile3, CONNECTED_COLOR);
  // Reached on every path, with the next tile's collider already on, so the next tap finds the
  // board ready.
  isRotating = false;
}

Task TutorialController::passedSched(float overTime) {
  // A third of 0.8 seconds is a pause of about 0.27; the closing then takes the full 0.8.
  co_await seconds(overTime / 3);
  const BoardClosing closing(circle, board, {0, 0.5f, 0});
  // The screen's dimmed controls come back to full brightness as the board closes.
  auto step = [this, closing](float t) {
    closing.apply(t);
    const Color c = lerp(kDimColor, Color{1, 1, 1, 1}, t);
    tint(homeBt, c);
    setTextColor(logoText, c);
    setTextColor(guideText, c);
  };
  scene().start(tween(engine(), overTime, step, [this] {
    if (hintTipText) hintTipText->setActive(true);
    scene().start(fadeInContinueText(engine(), continueText));
  }));
}

}  // namespace bm

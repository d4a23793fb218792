// Every button a finger presses on the game screen and the menu is at least 48 CSS px across on a small
// phone (360x640, where one headless pixel is one CSS px).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "app/game_setup.h"
#include "game/game_screen.h"

namespace bm {
namespace {

using namespace bm::testing;

// The button's picture on screen, in pixels: its narrower side.
float pixelsAcross(HeadlessGame& g, SceneObject& bt) {
  const Sprite* look = bt.sprite()->sprite;
  const Vec3 scale = bt.transform().lossyScale();
  const Vec3 at = bt.transform().worldPosition();
  const float hw = look->width * scale.x / 2, hh = look->height * scale.y / 2;
  const Engine& e = g.engine();
  const Vec3 lo = e.worldToScreen({at.x - hw, at.y - hh, 0}), hi = e.worldToScreen({at.x + hw, at.y + hh, 0});
  return std::min(std::abs(hi.x - lo.x), std::abs(hi.y - lo.y));
}

TEST(TouchTargets, EveryButtonBesideTheBoardIsAFingerWideOnASmallPhone) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = 360;
  o.screenHeight = 640;
  GameScreen s(kOneRow, o);
  for (const char* name : {"menuBt", "lockModeBt", "turnModeBt", "undoBt", "redoBt", "hintBt", "screenshotBt",
                           "restartBt", "levelBt", "homeBt", "dialogMenuBt", "nextBt", "yesBt", "noBt"}) {
    SCOPED_TRACE(name);
    SceneObject* bt = s.g().engine().scene().find(name);
    if (!bt) continue;  // a button this build does not have
    EXPECT_GE(pixelsAcross(s.g(), *bt), 48.0f);
  }
}

TEST(TouchTargets, ANineByNineBoardsTilesAreAFingertipWideOnASmallPhone) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = 360;
  o.screenHeight = 640;
  GameScreen s(squareLevel(9), o);
  const Engine& e = s.g().engine();
  const float pitch = e.worldToScreen(s.c().cellPosition(0, 1)).x - e.worldToScreen(s.c().cellPosition(0, 0)).x;
  EXPECT_GE(pitch, 36.0f - 1e-3f);  // a tenth of the width: 36 CSS px exactly
}

TEST(TouchTargets, EveryButtonOfTheMenuAndItsSettingsIsAFingerWideOnASmallPhone) {
  freshProcess({repeatLevel(kOneRow, 5), "", "", "", ""});
  GameOptions o = startOn(kMenuScene);
  o.screenWidth = 360;
  o.screenHeight = 640;
  HeadlessGame g(o, brindlemoorGame());
  g.runFrames(2);
  for (const char* name : {"playBt", "HelpBt", "rateBt", "musicBt", "soundBt", "fbShareBt", "fbInviteBt", "dailyBt",
                           "settingsBt", "statsBt", "settingsRow0", "settingsRow1", "settingsRow2", "settingsRow3", "settingsCloseBt",
                           "alertCloseBt"}) {
    SCOPED_TRACE(name);
    SceneObject* bt = g.engine().scene().find(name);
    ASSERT_TRUE(bt);
    EXPECT_GE(pixelsAcross(g, *bt), 48.0f);
  }
}

}  // namespace
}  // namespace bm

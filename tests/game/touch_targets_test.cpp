// Every button a finger presses on the game screen and the menu is at least 48 CSS px across on a small
// phone (360x640, where one headless pixel is one CSS px).
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "app/game_setup.h"
#include "game/game_screen.h"
#include "screens/settings_rows.h"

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
  std::vector<std::string> names = {"playBt",  "HelpBt",     "rateBt",          "musicBt",     "soundBt", "fbShareBt",
                                    "fbInviteBt", "dailyBt", "settingsBt", "statsBt", "settingsCloseBt", "alertCloseBt"};
  for (std::size_t k = 0; k < settingsRows().size(); ++k) names.push_back("settingsRow" + std::to_string(k));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    SceneObject* bt = g.engine().scene().find(name);
    ASSERT_TRUE(bt);
    EXPECT_GE(pixelsAcross(g, *bt), 48.0f);
  }
}

// The settings dialog, as tall as its rows (in two columns on a phone turned), keeps every row
// and its close button on screen and a finger wide on phones either way up.
TEST(TouchTargets, TheSettingsDialogFitsPhonesEitherWayUp) {
  for (const auto& [w, h] : {std::pair{360, 640}, std::pair{412, 915}, std::pair{915, 412}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    freshProcess({repeatLevel(kOneRow, 5), "", "", "", ""});
    GameOptions o = startOn(kMenuScene);
    o.screenWidth = w;
    o.screenHeight = h;
    HeadlessGame g(o, brindlemoorGame());
    g.runFrames(2);
    g.tap("settingsBt");
    std::vector<std::string> names = {"settingsPanel", "settingsCloseBt"};
    for (std::size_t k = 0; k < settingsRows().size(); ++k) names.push_back("settingsRow" + std::to_string(k));
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      SceneObject* o2 = g.engine().scene().find(name);
      ASSERT_TRUE(o2);
      const Vec3 at = o2->transform().worldPosition(), scale = o2->transform().lossyScale();
      const float hw = o2->sprite()->sprite->width * scale.x / 2, hh = o2->sprite()->sprite->height * scale.y / 2;
      const Vec3 lo = g.engine().worldToScreen({at.x - hw, at.y + hh, 0}), hi = g.engine().worldToScreen({at.x + hw, at.y - hh, 0});
      EXPECT_GE(lo.x, 0);
      EXPECT_GE(lo.y, 0);
      EXPECT_LE(hi.x, w);
      EXPECT_LE(hi.y, h);
      if (name != "settingsPanel") {
        EXPECT_GE(pixelsAcross(g, *o2), 48.0f);
      }
    }
  }
}

}  // namespace
}  // namespace bm

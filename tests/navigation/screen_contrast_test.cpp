// Every screen as a first-time player walks through it, read back from screenshots: the
// texts a player has to read stand at least 4.5:1 in luminance against what is drawn right
// round them (7:1 in high contrast), the marks at least 3:1 (on phones, a tablet, a wide window
// and a phone turned, the banner's strip kept; and at 1080x1920 in every look).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "navigation/navigation_world.h"
#include "screens/look.h"
#include "state/level_stars.h"
#include "state/look_preferences.h"
#include "state/play_preferences.h"
#include "support/picture.h"
#include "support/screen_sizes.h"

namespace bm {
namespace {

using namespace bm::testing;

struct Screens : NavigationWorld {
  int shots = 0;
  Look look;

  Picture shoot() {
    const auto file = std::filesystem::path(game->services().paths.cacheDir) / ("shot" + std::to_string(shots++) + ".png");
    game->screenshot(file.string());
    return Picture(file.string());
  }

  // The lowest contrast between the object's colour (a label's, or a sprite's tint, as the look
  // shows it) and the pixels just above and below its box, at its middle and a little to either
  // side. `low`: the object sits at its button's lower edge, so only the pixels above it count
  // (those below are the button's edge or the background).
  double contrastAround(const Picture& shot, const SceneObject& o, bool low = false) {
    const Engine& e = game->engine();
    const float ppu = e.scene().camera().pixelsPerUnit(e.screenHeight());
    const Affine2D m = o.transform().worldMatrix();
    const float scaleY = std::hypot(m.c, m.d);
    Color colour;
    float half = 0;
    if (const TextLabel* t = o.text()) {
      const auto lines = 1 + std::count(t->text.begin(), t->text.end(), '\n');
      colour = lookText(t->color, look);
      half = (static_cast<float>(lines) * 0.5f + 0.2f) * t->size * scaleY * ppu;
    } else {
      colour = lookSprite(o.sprite()->color, o.sprite()->sprite->name, look);
      half = (0.5f * o.sprite()->sprite->height + 0.08f) * scaleY * ppu;
    }
    const float step = std::min(half, 0.3f * ppu);
    const Vec3 c = e.worldToScreen(o.transform().worldPosition());
    double worst = 1e9;
    for (float dx : {-step, 0.0f, step})
      for (float dy : {-half, half})
        if (!low || dy < 0) worst = std::min(worst, contrast(rgbOf(colour), shot.at(Vec3{c.x + dx, c.y + dy, 0})));
    return worst;
  }

  void expectReadable(const Picture& shot, const std::string& what, const SceneObject& o, bool low = false) {
    const double text = look.highContrast ? 7.0 : 4.5;
    EXPECT_GE(contrastAround(shot, o, low), o.text() ? text : 3.0) << what << " (" << o.name() << ")";
  }
  void expectReadable(const Picture& shot, const std::string& what, const std::string& name) {
    SceneObject* o = game->engine().scene().findActive(name);
    ASSERT_NE(o, nullptr) << name;
    expectReadable(shot, what, *o);
  }
};

struct ScreensIn {
  ScreenSize size;
  Look look;
};
std::string nameOf(const ::testing::TestParamInfo<ScreensIn>& info) {
  const Look& l = info.param.look;
  return std::to_string(info.param.size.first) + "x" + std::to_string(info.param.size.second) +
         (l.dark ? "_dark" : "") + (l.highContrast ? "_high_contrast" : "");
}

class ScreenContrast : public ::testing::TestWithParam<ScreensIn> {};

TEST_P(ScreenContrast, WhatAPlayerReadsStandsOutOnEveryScreen) {
  Screens w;
  w.banner = 50;
  w.look = GetParam().look;
  // A first run, ten levels a pack, two of the first solved (so the chooser shows stars).
  const Look look = w.look;
  w.start([look](PreferenceStore& p) {
    p.setString(LevelStars::KEY_PREFIX + std::string("5"), "32");
    p.setInt("com.vasterop.connect.passed_5_str", 3);  // levels 1 and 2 passed
    p.setInt(LookPreferences::THEME_KEY, static_cast<int>(look.dark ? ThemeChoice::Dark : ThemeChoice::Light));
    p.setInt(LookPreferences::HIGH_CONTRAST_KEY, look.highContrast ? 1 : 0);
    p.setInt(PlayPreferences::keyOf(PlayPreference::Timer), 1);  // its time shows on the board and once solved
  },
          GetParam().size.first, GetParam().size.second);

  {
    const Picture menu = w.shoot();
    for (const char* label : {"levelText", "passedText", "packText"}) w.expectReadable(menu, "menu", label);
  }

  w.tapAndSettle("playBt");  // the tutorial, first time round
  ASSERT_EQ(w.scene(), kTutorialScene);
  {
    const Picture lesson = w.shoot();
    w.expectReadable(lesson, "tutorial", "guideText");
  }
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
    w.game->tap(tile);
    w.game->wait(0.3);
  }
  w.game->wait(3.0);  // the closing disc has grown and the prompt faded in
  {
    const Picture done = w.shoot();
    for (const char* name : {"logoText", "guideText", "continueText", "homeBt"})
      w.expectReadable(done, "solved tutorial", name);
  }

  w.game->tap(w.game->screenWidth() / 2.0f, w.game->screenHeight() * 0.62f);
  w.settle();
  ASSERT_EQ(w.scene(), kPackScene);
  {
    const Picture packs = w.shoot();
    for (const char* label : {"title", "packText5", "level5", "starsText5", "packText8"})
      w.expectReadable(packs, "packs", label);
  }
  // A rewarded video watched to the end unlocks 8x8 and says so.
  w.game->tap("pack8");
  w.game->wait(1.5);
  w.game->tap("videoAdsBt");
  w.game->wait(5.5);
  {
    const Picture unlocked = w.shoot();
    SceneObject* text = w.game->engine().scene().findActive("alertText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text()->text, "Pack 8x8 unlocked!");
    w.expectReadable(unlocked, "the unlock's alert", *text);
  }
  w.game->tap("alertCloseBt");
  w.game->wait(0.3);

  w.tapAndSettle("pack5");
  ASSERT_EQ(w.scene(), kChooseLevelScene);
  {
    const Picture levels = w.shoot();
    w.expectReadable(levels, "level chooser", "packText");
    int locked = 0;
    for (SceneObject* o : w.game->engine().allObjects()) {
      if (o->name().rfind("buttons[", 0) != 0 || !o->activeInHierarchy() || !o->collider() || o->collider()->enabled)
        continue;
      for (Transform* child : o->transform().children())
        if (child->object().name() == "text") {
          w.expectReadable(levels, "a locked level's number", child->object());
          ++locked;
        }
      if (locked >= 3) break;
    }
    EXPECT_EQ(locked, 3);
    for (const char* button : {"buttons[0]", "buttons[1]"})
      for (Transform* child : w.obj(button).transform().children())
        // The stars sit low on the button, over its lip: read against the face above them.
        if (child->object().name() == "stars") w.expectReadable(levels, "a level's stars", child->object(), true);
  }

  w.tapAndSettle("buttons[0]");
  ASSERT_EQ(w.scene(), kGameScene);
  {
    const Picture board = w.shoot();
    for (const char* label : {"levelText", "packText", "moveText", "timerText"}) w.expectReadable(board, "game", label);
  }
  w.game->tap("tiles[0,2]");
  w.game->wait(0.3);
  w.game->tap("tiles[0,2]");
  w.game->wait(3.0);
  {
    const Picture solved = w.shoot();
    for (const char* label : {"continueText", "timerText"}) w.expectReadable(solved, "solved board", label);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenContrast,
                         ::testing::Values(ScreensIn{{540, 960}, {}}, ScreensIn{{768, 1024}, {}}, ScreensIn{{960, 540}, {}},
                                           ScreensIn{{540, 1200}, {}}, ScreensIn{{412, 915}, {}}, ScreensIn{{360, 640}, {}},
                                           ScreensIn{{915, 412}, {}}, ScreensIn{{800, 1280}, {}}),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Looks, ScreenContrast,
                         ::testing::Values(ScreensIn{{1080, 1920}, {false, false}}, ScreensIn{{1080, 1920}, {false, true}},
                                           ScreensIn{{1080, 1920}, {true, false}}, ScreensIn{{1080, 1920}, {true, true}}),
                         nameOf);

}  // namespace
}  // namespace bm

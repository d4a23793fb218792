// At the browser's viewports (a phone 412x915 and 360x640, the phone turned, a tablet; one
// headless pixel a CSS pixel, the banner's 50 px kept at the bottom) on every screen of a
// first run: no control and no text lies under the banner or off screen, the fades and the
// dimming behind dialogs cover the whole viewport, text is at least 12 px high and every
// button a finger presses at least 48 px across (a tile of the board 36).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "navigation/navigation_world.h"
#include "state/level_stars.h"
#include "support/picture.h"
#include "support/screen_sizes.h"

namespace bm {
namespace {

using namespace bm::testing;

constexpr int kBanner = 50;

struct Viewport : NavigationWorld {
  int width = 0, height = 0, shots = 0;

  Viewport(int w, int h) : width(w), height(h) {
    banner = kBanner;
    // Two levels of the first pack solved, so that the level chooser shows its stars.
    start([](PreferenceStore& p) { 
    p.setString(LevelStars::KEY_PREFIX + std::string("5"), "32");
    p.setInt("com.vasterop.connect.passed_5_str", 3);  // levels 1 and 2 passed
  }, w, h);
  }

  float ppu() const {
    const Engine& e = game->engine();
    return e.scene().camera().pixelsPerUnit(e.screenHeight());
  }

  Picture shoot() {
    const auto file = std::filesystem::path(game->services().paths.cacheDir) / ("v" + std::to_string(shots++) + ".png");
    game->screenshot(file.string());
    return Picture(file.string());
  }

  // Every collider's box and every label's line box of what shows now, in screen pixels.
  void forEachShown(const std::function<void(const SceneObject&, bool text, float x0, float y0, float x1, float y1)>& f) {
    const Engine& e = game->engine();
    for (SceneObject* o : e.allObjects()) {
      if (!o->activeInHierarchy()) continue;
      const Affine2D m = o->transform().worldMatrix();
      const float sx = std::hypot(m.a, m.b) * ppu(), sy = std::hypot(m.c, m.d) * ppu();
      const Vec3 c = e.worldToScreen(o->transform().worldPosition());
      if (o->collider() && o->collider()->enabled) {
        const float hw = o->collider()->width * sx / 2, hh = o->collider()->height * sy / 2;
        f(*o, false, c.x - hw, c.y - hh, c.x + hw, c.y + hh);
      }
      if (o->text() && !o->text()->text.empty() && o->text()->color.a > 0) {
        const float hh = o->text()->size * sy / 2;
        f(*o, true, c.x, c.y - hh, c.x, c.y + hh);  // its height: the width follows the font
      }
    }
  }

  void expectClearOfTheBanner(const std::string& screen) {
    int seen = 0;
    forEachShown([&](const SceneObject& o, bool, float x0, float y0, float x1, float y1) {
      // The level chooser's other pages are hidden; the background's sheets have no collider.
      EXPECT_TRUE(x0 >= -0.5f && y0 >= -0.5f && x1 <= width + 0.5f && y1 <= height - kBanner + 0.5f)
          << screen << ": " << o.name() << " spans " << x0 << "," << y0 << " to " << x1 << "," << y1;
      ++seen;
    });
    EXPECT_GT(seen, 3) << screen;
  }

  void expectTextAtLeast12Px(const std::string& screen) {
    forEachShown([&](const SceneObject& o, bool text, float, float y0, float, float y1) {
      if (!text) return;
      EXPECT_GE(y1 - y0, 12.0f) << screen << ": " << o.name() << " \"" << o.text()->text << "\"";
    });
  }

  void expectFingerWideButtons(const std::string& screen) {
    forEachShown([&](const SceneObject& o, bool text, float x0, float y0, float x1, float y1) {
      if (text) return;
      const bool tile = o.name().rfind("tiles[", 0) == 0;
      EXPECT_GE(std::min(x1 - x0, y1 - y0), tile ? 36.0f : 48.0f) << screen << ": " << o.name();
    });
  }

  // Every screen of a first run, with `check` on each.
  void walk(const std::function<void(const std::string&)>& check) {
    check("menu");
    game->tap("settingsBt");
    game->wait(0.3);
    check("settings");
    game->back();
    game->wait(0.3);
    tapAndSettle("playBt");
    check("tutorial");
    for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
      game->tap(tile);
      game->wait(0.3);
    }
    game->wait(3.0);
    check("solved tutorial");
    game->tap(static_cast<float>(width) / 2, static_cast<float>(height) * 0.62f);
    settle();
    EXPECT_EQ(scene(), kPackScene);
    check("packs");
    tapAndSettle("statsBt");
    EXPECT_EQ(scene(), kStatsScene);
    check("statistics");
    game->tap("exportBt");
    game->wait(0.1);
    check("statistics, exported");
    game->tap("alertCloseBt");
    game->tap("importBt");  // headless the import reads the file the export wrote
    game->wait(0.1);
    check("statistics, import asked");
    game->tap("importCancelBt");
    backAndSettle();
    game->tap("pack8");
    game->wait(0.3);
    check("unlock dialog");
    game->back();
    game->wait(0.3);
    tapAndSettle("pack5");
    EXPECT_EQ(scene(), kChooseLevelScene);
    check("level chooser");
    tapAndSettle("buttons[0]");
    EXPECT_EQ(scene(), kGameScene);
    check("game");
    game->tap("menuBt");
    game->wait(0.5);
    check("in-game menu");
    game->tap("dialogMenuBt");
    game->wait(0.5);
    game->tap("tiles[0,2]");
    game->wait(0.3);
    game->tap("tiles[0,2]");
    game->wait(3.0);
    check("solved board");
  }
};

class PhoneViewport : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(PhoneViewport, NoControlOrTextOfAnyScreenLiesUnderTheBannerOrOffScreen) {
  Viewport v(GetParam().first, GetParam().second);
  v.walk([&](const std::string& screen) { v.expectClearOfTheBanner(screen); });
}

TEST_P(PhoneViewport, FadesAndTheDimmingBehindADialogCoverTheWholeViewport) {
  Viewport v(GetParam().first, GetParam().second);
  const int w = v.width, h = v.height;
  // Down both sides, across the banner's strip; on a tall phone the bands a 9:16 area leaves.
  const int xs[] = {0, w / 20, w - w / 20, w - 1}, ys[] = {0, h / 10, h / 2, h - h / 10, h - kBanner / 2, h - 1};

  // The frame that ends a fade-out, before the next screen loads.
  v.game->tap("playBt");
  while (!v.game->engine().sceneLoadPending()) v.game->runFrames(1);
  const Picture fade = v.shoot();
  for (int x : xs)
    for (int y : ys) EXPECT_EQ(fade.at(x, y), (Rgb{0, 0, 0})) << "fade at " << x << "," << y;

  v.settle();
  v.tapAndSettle("nextBt");  // on to the pack selection
  ASSERT_EQ(v.scene(), kPackScene);
  const Picture bare = v.shoot();
  v.game->tap("pack8");
  v.game->wait(0.3);
  const Picture dimmed = v.shoot();
  for (int x : xs)
    for (int y : ys)
      EXPECT_LT(luminance(dimmed.at(x, y)), 0.6 * luminance(bare.at(x, y)) + 1e-3) << "dimming at " << x << "," << y;
}

TEST_P(PhoneViewport, TextOnEveryScreenIsAtLeastTwelvePixelsHigh) {
  Viewport v(GetParam().first, GetParam().second);
  v.walk([&](const std::string& screen) { v.expectTextAtLeast12Px(screen); });
}

TEST_P(PhoneViewport, EveryButtonOnEveryScreenIsAFingerWide) {
  Viewport v(GetParam().first, GetParam().second);
  v.walk([&](const std::string& screen) { v.expectFingerWideButtons(screen); });
}

INSTANTIATE_TEST_SUITE_P(Browser, PhoneViewport,
                         ::testing::Values(std::pair{412, 915}, std::pair{360, 640}, std::pair{915, 412},
                                           std::pair{800, 1280}),
                         screenSizeName);

// A phone turned on a screen: the controls anchored to the edges follow the new shape, and
// the dimming sheet made for the old one still covers the new one.
TEST(TurnedPhone, ControlsFollowTheEdgesAndSheetsStillCoverAfterTheScreenChangesShape) {
  Viewport v(412, 915);
  v.tapAndSettle("playBt");
  v.tapAndSettle("nextBt");
  ASSERT_EQ(v.scene(), kPackScene);
  v.game->tap("pack8");
  v.game->wait(0.3);
  v.game->back();  // the unlock dialog made and closed in the upright shape
  v.game->wait(0.3);
  v.width = 915;
  v.height = 412;
  v.game->resize(915, 412);
  v.game->runFrames(2);
  v.expectClearOfTheBanner("packs, turned");
  const Picture bare = v.shoot();
  v.game->tap("pack8");
  v.game->wait(0.3);
  v.expectClearOfTheBanner("unlock dialog, turned");
  const Picture dimmed = v.shoot();
  for (int x : {0, 40, 874, 914})
    for (int y : {0, 200, 411}) EXPECT_LT(luminance(dimmed.at(x, y)), 0.6 * luminance(bare.at(x, y)) + 1e-3) << x << "," << y;
  v.expectFingerWideButtons("unlock dialog, turned");
  v.expectTextAtLeast12Px("unlock dialog, turned");
}

// Turned mid-level and back: the board goes beside the HUD's column and grows, the small
// buttons keep a finger's width, and upright again every tile and button is where it was.
TEST(TurnedPhone, ALevelTurnedSidewaysAndBackIsLaidOutAgainEachTime) {
  Viewport v(412, 915);
  v.tapAndSettle("playBt");
  v.tapAndSettle("nextBt");
  v.tapAndSettle("pack5");
  v.tapAndSettle("buttons[0]");
  ASSERT_EQ(v.scene(), kGameScene);
  const Engine& e = v.game->engine();
  std::vector<const SceneObject*> watched;
  for (const SceneObject* o : e.allObjects())
    if (o->name().rfind("tiles[", 0) == 0 || o->name() == "menuBt" || o->name() == "lockModeBt" || o->name() == "hintBt")
      watched.push_back(o);
  const auto at = [&](const SceneObject* o) { return e.worldToScreen(o->transform().worldPosition()); };
  const auto tileWidth = [&] {
    const SceneObject& t = v.obj("tiles[0,2]");
    return t.sprite()->sprite->width * t.transform().lossyScale().x * v.ppu();
  };
  std::vector<Vec3> upright;
  for (const SceneObject* o : watched) upright.push_back(at(o));

  v.width = 915;
  v.height = 412;
  v.game->resize(915, 412);
  v.game->runFrames(2);
  v.expectClearOfTheBanner("game, turned");
  v.expectFingerWideButtons("game, turned");
  v.expectTextAtLeast12Px("game, turned");
  const float hudLeft = at(&v.obj("turnModeBt")).x;
  for (const SceneObject* o : watched)
    if (o->name().rfind("tiles[", 0) == 0) {
      EXPECT_LT(at(o).x, hudLeft - 40) << o->name() << ": the board left of the HUD";
    }
  EXPECT_GT(tileWidth(), 45.0f);  // 31 px in the 3:4 middle of the turned phone

  v.width = 412;
  v.height = 915;
  v.game->resize(412, 915);
  v.game->runFrames(2);
  for (std::size_t k = 0; k < watched.size(); ++k) {
    EXPECT_NEAR(at(watched[k]).x, upright[k].x, 0.01f) << watched[k]->name();
    EXPECT_NEAR(at(watched[k]).y, upright[k].y, 0.01f) << watched[k]->name();
  }
}

}  // namespace
}  // namespace bm

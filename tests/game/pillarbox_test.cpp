// A window wider than a 3:4 tablet lays the game out in a centred 3:4 area, which sets the
// scale; at 4:3 and wider the board and the HUD are set side by side across the window. One
// narrower than 9:16 (most phones) is laid out in a 9:16 area across its width, the top and
// bottom controls at the window's edges and the fade over all of it. Input lands where the
// picture shows things.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "game/game_screen.h"
#include "support/picture.h"

namespace bm {
namespace {

using namespace bm::testing;

GameOptions sized(int width, int height, int banner = 0) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = width;
  o.screenHeight = height;
  o.bannerReserve = banner;
  return o;
}
GameOptions landscape() { return sized(1920, 1080); }
GameOptions tallPhone() { return sized(1080, 2400); }  // 9:20

TEST(Pillarbox, ALandscapeWindowLaysTheSceneOutInACentredThreeByFourArea) {
  GameScreen s(kOneRow, landscape());
  const Engine& e = s.g().engine();
  EXPECT_EQ(e.screenWidth(), 810);  // 1080 * 3 / 4
  EXPECT_EQ(e.screenHeight(), 1080);
  EXPECT_EQ(e.viewX(), (1920 - 810) / 2);
}

TEST(Pillarbox, ATapOnATilesCentreTurnsIt) {
  // Worked out from the layout alone: the scene's area in the window, its pixels per unit
  // (the camera shows 10 units of height), world origin in the area's middle. A corner tile
  // of a 9x9 board, which a tap through a wrong area would miss.
  struct Case {
    int w, h;
    float x0, y0, aw, ah;
  };
  for (const Case c : {Case{1920, 1080, 555, 0, 810, 1080}, Case{1080, 2400, 0, 240, 1080, 1920},
                       Case{720, 1600, 0, 160, 720, 1280}}) {
    GameScreen s(squareLevel(9), sized(c.w, c.h));
    s.g().wait(0.6);
    const float ppu = c.ah / 10.0f;
    const Vec3 world = s.obj("tiles[8,1]").transform().worldPosition();
    const float x = c.x0 + c.aw / 2 + world.x * ppu, y = c.y0 + c.ah / 2 - world.y * ppu;
    const int before = s.model(8, 1).direction();
    s.g().tap(x, y);
    s.g().wait(0.25);
    EXPECT_EQ(s.model(8, 1).direction(), (before + 1) % 4) << c.w << "x" << c.h;
    const Vec3 shown = s.g().engine().worldToScreen(world);
    EXPECT_EQ((std::array{shown.x, shown.y}), (std::array{x, y})) << c.w << "x" << c.h;
  }
}

// A wide window sets the board and the HUD side by side, larger than the 3:4 middle
// would show them: the board's tiles left of the labels' plate, both inside the window.
TEST(Pillarbox, AWideWindowSetsTheBoardBesideTheHud) {
  GameScreen s(squareLevel(9), landscape());
  s.g().wait(0.6);
  const Engine& e = s.g().engine();
  const float ppu = e.scene().camera().pixelsPerUnit(e.screenHeight());
  const auto edgeX = [&](const char* name, float side) {
    const SceneObject& o = s.obj(name);
    const float half = o.sprite()->sprite->width * o.transform().lossyScale().x / 2;
    return e.worldToScreen(o.transform().worldPosition()).x + side * half * ppu;
  };
  const float boardLeft = edgeX("tiles[0,0]", -1), boardRight = edgeX("tiles[0,8]", 1);
  EXPECT_GT(boardLeft, 0.0f);
  EXPECT_LT(boardRight, edgeX("hudPlate", -1));
  EXPECT_LT(edgeX("hudPlate", 1), 1920.0f);
  // Larger than the 3:4 middle's board: 0.9 of 0.85 of 810 px across.
  EXPECT_GT(boardRight - boardLeft, 0.9f * 0.85f * 810 * 1.3f);
}

TEST(Pillarbox, TheSceneAreaKeepsItsAspectBetweenNineBySixteenAndThreeByFourAboveTheBanner) {
  struct Case {
    int w, h, banner;  // the window and the strip kept for the banner
    int x, y, aw, ah;  // the scene's area in it
  };
  for (const Case c : {Case{1080, 1920, 0, 0, 0, 1080, 1920}, Case{1536, 2048, 0, 0, 0, 1536, 2048},
                       Case{1920, 1080, 0, 555, 0, 810, 1080}, Case{1080, 2400, 0, 0, 240, 1080, 1920},
                       Case{720, 1600, 0, 0, 160, 720, 1280}, Case{412, 915, 0, 0, 91, 412, 732},
                       // The banner's strip comes off the bottom first: a tall phone has room
                       // for it, a 9:16 screen and a landscape one give up its height.
                       Case{412, 915, 50, 0, 66, 412, 732}, Case{1080, 1920, 50, 0, 0, 1080, 1870},
                       Case{915, 412, 50, 322, 0, 271, 362},
                       // A strip over a quarter of a tiny window is not kept.
                       Case{40, 64, 50, 0, 0, 40, 64}}) {
    GameScreen s(kOneRow, sized(c.w, c.h, c.banner));
    const Engine& e = s.g().engine();
    EXPECT_EQ((std::array{e.viewX(), e.viewY(), e.screenWidth(), e.screenHeight()}),
              (std::array{c.x, c.y, c.aw, c.ah}))
        << c.w << "x" << c.h << " less " << c.banner;
  }
}

TEST(Letterbox, TheWholeTallScreenIsTheGamesFromTheFadeToTheLabelsAtItsTop) {
  GameScreen s(squareLevel(9), tallPhone());
  const auto dir = std::filesystem::path(s.g().services().paths.cacheDir);
  s.g().screenshot((dir / "fade.png").string());  // the first frame: the opaque fade
  const Picture fade((dir / "fade.png").string());
  ASSERT_EQ(fade.height(), 2400);
  for (int y : {0, 120, 238, 1200, 2162, 2300, 2399})
    for (int x : {0, 540, 1079}) EXPECT_EQ(fade.at(x, y), (Rgb{0, 0, 0})) << "at " << x << "," << y;

  s.g().wait(0.6);
  s.g().screenshot((dir / "tall.png").string());
  const Picture shot((dir / "tall.png").string());
  // The label plate keeps to the top of the screen, above where a 9:16 area would begin.
  const Vec3 plate = s.g().engine().worldToScreen(s.obj("hudPlate").transform().worldPosition());
  EXPECT_LT(plate.y, 240.0f);
  EXPECT_EQ(shot.at(plate), (Rgb{255, 255, 255}));
  const Rgb bg = rgbOf(s.g().engine().scene().camera().background);
  for (int x : {0, 1079}) EXPECT_EQ(shot.at(x, 2390), bg);
}

}  // namespace
}  // namespace bm

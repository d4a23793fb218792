// A window wider than a 3:4 tablet shows the game in a centred 3:4 area, the camera's
// background at both sides, and input lands where the picture shows things.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_screen.h"
#include "support/picture.h"

namespace bm {
namespace {

using namespace bm::testing;

GameOptions landscape() {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = 1920;
  o.screenHeight = 1080;
  return o;
}

TEST(Pillarbox, ALandscapeWindowLaysTheSceneOutInACentredThreeByFourArea) {
  GameScreen s(kOneRow, landscape());
  const Engine& e = s.g().engine();
  EXPECT_EQ(e.screenWidth(), 810);  // 1080 * 3 / 4
  EXPECT_EQ(e.screenHeight(), 1080);
  EXPECT_EQ(e.viewX(), (1920 - 810) / 2);
}

TEST(Pillarbox, ATapOnATilesCentreTurnsIt) {
  GameScreen s(kOneRow, landscape());
  s.g().wait(0.6);
  // Worked out from the layout alone: a 810 x 1080 area from x = 555, 108 pixels per unit
  // (the camera shows 10 units of height), world origin in the area's middle.
  const Vec3 world = s.obj("tiles[0,2]").transform().worldPosition();
  const float x = 555.0f + 405.0f + world.x * 108.0f, y = 540.0f - world.y * 108.0f;
  const int before = s.model(0, 2).direction();
  s.g().tap(x, y);
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), (before + 1) % 4);
  // The same point in a window without the side bands would be far off the board.
  EXPECT_EQ(s.g().engine().worldToScreen(world).x, x);
}

TEST(Pillarbox, TheSidesShowTheBackgroundAndTheSceneStaysInside) {
  GameScreen s(squareLevel(9), landscape());
  s.g().wait(0.6);
  const auto file = std::filesystem::path(s.g().services().paths.cacheDir) / "wide.png";
  s.g().screenshot(file.string());
  const Picture shot(file.string());
  ASSERT_EQ(shot.width(), 1920);
  const Rgb bg = rgbOf(s.g().engine().scene().camera().background);
  for (int y : {5, 300, 540, 1075})
    for (int x : {5, 300, 550, 1370, 1600, 1915}) {
      const Rgb p = shot.at(x, y);
      EXPECT_EQ(p, bg) << "at " << x << "," << y;
    }
  // The board's top row stays below the label plate: its top edge is in the area, under
  // the menu button's bottom.
  const float topRow = s.obj("tiles[8,0]").transform().worldPosition().y + s.c().tileSize / 2;
  const SceneObject& menu = s.obj("menuBt");
  EXPECT_LT(topRow, menu.transform().worldPosition().y - 0.5f);
}

}  // namespace
}  // namespace bm

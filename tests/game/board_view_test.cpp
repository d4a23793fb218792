/*
 * Checks how a level's numbers become the board on the screen: tile sizes from the window's shape
 * and the row count, sprite, colour and angle from a tile's code, and the colours of the chosen
 * palette. Each test builds a screen from a level string and then compares the controller's
 * figures with the scene's objects; the last one reads pixels from a saved screenshot instead. The
 * colour checks share the controller's colorIndex, which picks the entry in the palette tables. A
 * window size has to be in the options before the screen is built from them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "game/game_screen.h"
#include "engine/sprite.h"
#include "screens/game/game_palette.h"

namespace bm {
namespace {

using namespace bm::testing;

struct SizingCase {
  int width, height, rows;
  float visibleShare;  // of the camera's world width that v keeps
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside
// SizingCase; failures then show the board and window, not raw bytes.
void PrintTo(const SizingCase& k, std::ostream* os) {
  *os << k.rows << "x" << k.rows << " on " << k.width << "x" << k.height << ", share " << k.visibleShare;
}

class BoardSizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(BoardSizing, TilesFollowTheCameraWidth) {
  const SizingCase& k = GetParam();
  GameOptions o = startOn(kGameScene);
  o.screenWidth = k.width;
  o.screenHeight = k.height;
  GameScreen s(squareLevel(k.rows), o);
  GameController& c = s.c();
  // The camera shows 10 world units from top to bottom, so 1080x1920 gives v = 10 / 1920 * 1080 =
  // 5.625. With 5 rows n is 6: a tile takes 5.625 * 0.9 / 6 = 0.84375, half the board is 0.84375 *
  // 5 / 2 = 2.109, and the first tile's centre lies at -2.109 + 0.422 = -1.6875.
  const float v = 10.0f / static_cast<float>(k.height) * static_cast<float>(k.width) * k.visibleShare;
  const float n = k.rows <= 5 ? 6.0f : static_cast<float>(k.rows);
  const float w = c.tileTemplate->sprite()->sprite->width;  // the cell the layout measures
  EXPECT_NEAR(c.tileSize, v * 0.9f / n, 1e-5);
  EXPECT_NEAR(c.tileScale, v * 0.7f / (w * n), 1e-5);
  EXPECT_NEAR(c.tileBound, c.tileSize * static_cast<float>(k.rows) * 0.5f, 1e-5);
  // Row 0 at the bottom, column 0 at the left, the board centred on the origin.
  Vec3 first = s.obj("tiles[0,0]").transform().worldPosition();
  Vec3 last = s.obj("tiles[" + std::to_string(k.rows - 1) + "," + std::to_string(k.rows - 1) + "]")
                  .transform()
                  .worldPosition();
  EXPECT_NEAR(first.x, -c.tileBound + c.tileSize / 2, 1e-4);
  EXPECT_NEAR(first.y, -c.tileBound + c.tileSize / 2, 1e-4);
  EXPECT_NEAR(last.x, -first.x, 1e-4);
  EXPECT_NEAR(last.y, -first.y, 1e-4);
  EXPECT_EQ(first.z, -1.0f);
  EXPECT_NEAR(s.obj("tiles[0,0]").transform().localScale().x, c.tileScale, 1e-6);
}

// The last three cases fix where the share changes, which fits a test of (width + 1) / height >=
// 0.75. For 1535 that is 1536 / 2048 = 0.75, so 0.85 of the width is used; for 1534 it is 1535 /
// 2048, just under, and the full width stays.
INSTANTIATE_TEST_SUITE_P(GameScreen, BoardSizing,
                         ::testing::Values(SizingCase{1080, 1920, 5, 1.0f},   // 5x5 keeps 6x6 tiles
                                           SizingCase{1080, 1920, 6, 1.0f},
                                           SizingCase{1080, 1920, 9, 1.0f},
                                           SizingCase{1536, 2048, 7, 0.85f},  // 1537 / 2048 > 0.75
                                           SizingCase{1535, 2048, 8, 0.85f},  // exactly 0.75 counts as wide
                                           SizingCase{1534, 2048, 8, 1.0f}),
                         [](const auto& info) {
                           const SizingCase& k = info.param;
                           return std::to_string(k.rows) + "x" + std::to_string(k.rows) + "_on_" +
                                  std::to_string(k.width) + "x" + std::to_string(k.height);
                         });

TEST(BoardView, ALandscapeWindowKeepsTheBoardOnScreen) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = 1920;
  o.screenHeight = 1080;
  GameScreen s(squareLevel(9), o);
  // By width alone the sizing rule above would give a board of 10 / 1080 * 1920 * 0.85 * 0.9 =
  // 13.6 units on a view 10 high. The limit is 0.9 of 7.5 units, with a little room for rounding.
  EXPECT_LE(2 * s.c().tileBound, 0.9f * 7.5f + 1e-4f);  // within three quarters of the height
}

TEST(BoardView, TilesDrawTheirStatusAndDirection) {
  // House, blank with status 1, straight pipe in direction 2 (opens nowhere).
  GameScreen s("1,3,110,10,602");
  // A code is type * 100 + status * 10 + direction: 602 is type 6, status 0, direction 2, and 10
  // is type 0 with status 1. Direction 2 is drawn as 2 * -90 = -180 degrees.
  const Color connected = LINE_CONNECTED_COLORS[static_cast<std::size_t>(s.c().colorIndex)];
  SpriteCatalog& sprites = s.g().engine().sprites();

  const SpriteRenderer* blank = s.obj("tiles[0,1]").sprite();
  EXPECT_EQ(blank->sprite, sprites.get("tile_0_on"));
  EXPECT_EQ(blank->color, connected);

  SceneObject& pipe = s.obj("tiles[0,2]");
  EXPECT_EQ(pipe.sprite()->sprite, sprites.get("tile_6_off"));
  EXPECT_EQ(pipe.sprite()->color, TILE_OFF_COLOR);
  EXPECT_EQ(pipe.transform().localRotation(), -180.0f);
}

TEST(BoardView, PaletteColoursBackgroundAndCircleFromOneDraw) {
  GameScreen s(kOneRow);
  const auto k = static_cast<std::size_t>(s.c().colorIndex);
  // The cast turns a negative index into a huge one, so this single check keeps the table lookups
  // below in range at both ends.
  ASSERT_LT(k, 4u);
  EXPECT_EQ(s.g().engine().scene().camera().background, GAME_BGCOLORS[k]);
  EXPECT_EQ(s.obj("circle").sprite()->color, GAME_SUCCESS_BGCOLORS[k]);
  EXPECT_EQ(s.obj("tiles[0,0]").sprite()->color, LINE_CONNECTED_COLORS[k]);  // the house, status 1
}

TEST(BoardView, PaletteIsDrawnAgainOnEveryVisit) {
  GameScreen s(kOneRow);
  std::set<int> seen;
  for (int visit = 0; visit < 12; ++visit) {
    seen.insert(s.c().colorIndex);
    s.g().engine().loadScene(kGameScene);
    s.g().runFrames(1);
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST(BoardView, EmptyCellsShowNothingAndOpenNowhere) {
  // A 2x2 board with only two codes: the second row has no tiles.
  GameScreen s("2,2,110,1002");
  EXPECT_EQ(s.c().tileAt(1, 0), nullptr);
  EXPECT_EQ(s.c().tileAt(1, 1), nullptr);
  EXPECT_EQ(s.g().engine().scene().find("tiles[1,0]"), nullptr);
  // The house opens right and the end, at direction 2, opens left, so the two codes already form a
  // solved level.
  EXPECT_TRUE(s.c().isPassed);
  s.g().wait(1.5);  // the completion sequence copes with the gaps
  EXPECT_TRUE(s.obj("screenshotBt").activeSelf());
}

// A few pixels of the drawn screen: the palette's background, and a joined tile in the
// palette's connected colour.
TEST(BoardView, ScreenshotShowsPaletteAndJoinedTile) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = 270;
  o.screenHeight = 480;
  GameScreen s("1,3,110,600,1000", o);
  s.g().wait(0.6);  // past the fade-in
  const auto k = static_cast<std::size_t>(s.c().colorIndex);
  const std::filesystem::path file = std::filesystem::path(s.g().services().paths.cacheDir) / "shot.png";
  s.g().screenshot(file.string());
  SDL_Surface* img = IMG_Load(file.string().c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  // Rows of an SDL surface lie pitch bytes apart, which can be more than the pixels need, hence
  // the separate steps for y and x. The world point must lie within the view.
  auto pixel = [&](Vec3 world) {
    Vec3 p = s.g().engine().worldToScreen(world);
    Uint8 r, g, b;
    Uint32 px = 0;
    const Uint8* at = static_cast<const Uint8*>(img->pixels) + static_cast<int>(p.y) * img->pitch +
                      static_cast<int>(p.x) * img->format->BytesPerPixel;
    std::memcpy(&px, at, img->format->BytesPerPixel);
    SDL_GetRGB(px, img->format, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  auto bytes = [](Color c) {
    return std::array<int, 3>{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                              static_cast<int>(std::lround(c.b * 255))};
  };
  auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) > 8) return false;
    return true;
  };
  const std::array<int, 3> background = pixel({-2.0f, -2.0f, 0});
  EXPECT_TRUE(near(background, bytes(GAME_BGCOLORS[k])))
      << background[0] << "," << background[1] << "," << background[2];
  // The straight pipe's body, beside its channel, is drawn in the joined colour.
  const Vec3 straight = s.obj("tiles[0,1]").transform().worldPosition();
  const std::array<int, 3> pipe = pixel({straight.x, straight.y + 0.09f * s.c().tileSize, 0});
  EXPECT_TRUE(near(pipe, bytes(LINE_CONNECTED_COLORS[k]))) << pipe[0] << "," << pipe[1] << "," << pipe[2];
  SDL_FreeSurface(img);
}

}  // namespace
}  // namespace bm

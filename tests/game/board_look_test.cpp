// What a player sees of the board: pipes that run on from tile to tile, the same look in
// both orientations, no dead gaps between tiles, and a flow that shows for colour-blind
// players too.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/game_screen.h"
#include "screens/game/game_palette.h"
#include "support/picture.h"
#include "support/screen_sizes.h"

namespace bm {
namespace {

using namespace bm::testing;

// Row 0: house, two joined straights, an end tile facing away (unsolved).
// Row 1: a straight the flow does not reach, then blanks.
const std::string kJoinedAndOff = "2,4,110,600,600,1000,600,0,0,0";

Picture shoot(GameScreen& s, const std::string& name) {
  const auto file = std::filesystem::path(s.g().services().paths.cacheDir) / (name + ".png");
  s.g().screenshot(file.string());
  return Picture(file.string());
}

Vec3 screenOf(GameScreen& s, Vec3 world) { return s.g().engine().worldToScreen(world); }

// One screenshot per palette: the water in a joined pipe against an unreached pipe, and
// the water running on across the seam between two joined tiles.
TEST(BoardLook, ScreenshotOfEachPaletteShowsTheFlowByLuminanceAndUnbroken) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed < 200 && seen.size() < PALETTE_COUNT; ++seed) {
    GameOptions o = startOn(kGameScene);
    o.seed = seed;
    o.screenWidth = 540;
    o.screenHeight = 960;
    GameScreen s(kJoinedAndOff, o);
    const int k = s.c().colorIndex;
    if (!seen.insert(k).second) continue;
    SCOPED_TRACE("palette " + std::to_string(k));
    s.g().wait(0.6);  // past the fade-in
    const Picture shot = shoot(s, "palette" + std::to_string(k));
    const Vec3 a = s.obj("tiles[0,1]").transform().worldPosition(), b = s.obj("tiles[0,2]").transform().worldPosition();
    const Rgb joined = shot.at(screenOf(s, a));
    const Rgb off = shot.at(screenOf(s, s.obj("tiles[1,0]").transform().worldPosition()));
    EXPECT_GE(worstContrast(joined, off), 3.0) << "joined " << joined[0] << "," << joined[1] << "," << joined[2]
                                               << " off " << off[0] << "," << off[1] << "," << off[2];
    const Rgb seam = shot.at(screenOf(s, {(a.x + b.x) / 2, a.y, 0}));
    for (std::size_t ch = 0; ch < 3; ++ch) EXPECT_NEAR(seam[ch], joined[ch], 12) << "the seam breaks the pipe";
  }
  EXPECT_EQ(seen.size(), 4u);
}

// The pipe's cross-section: how many pixels across it are darker than the plate, and how
// many of those form the dark channel, along one line through the tile's centre.
struct Section {
  int pipe = 0, channel = 0;
};
Section section(const Picture& shot, Vec3 centre, float halfPitch, bool alongY) {
  Section out;
  const int n = static_cast<int>(halfPitch);
  const double plate = luminance(shot.at(static_cast<int>(centre.x) + (alongY ? 0 : n * 3 / 4),
                                         static_cast<int>(centre.y) + (alongY ? n * 3 / 4 : 0)));
  const double core = luminance(shot.at(centre));
  for (int d = -n + 2; d <= n - 2; ++d) {
    const int x = static_cast<int>(centre.x) + (alongY ? 0 : d), y = static_cast<int>(centre.y) + (alongY ? d : 0);
    const double l = luminance(shot.at(x, y));
    if (l < plate * 0.9) ++out.pipe;
    if (l < core * 1.1) ++out.channel;
  }
  return out;
}

class PipeOrientation : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(PipeOrientation, AStraightPipeLooksTheSameLyingAndStanding) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = GetParam().first;
  o.screenHeight = GetParam().second;
  GameScreen s("1,4,600,601,110,1000", o);  // lying and standing straights, off the flow
  s.g().wait(0.6);
  const Picture shot = shoot(s, "orientation");
  const float halfPitch = s.c().tileSize / 2 * s.g().engine().scene().camera().pixelsPerUnit(s.g().engine().screenHeight());
  const Section lying = section(shot, s.g().screenPositionOf("tiles[0,0]"), halfPitch, true);
  const Section standing = section(shot, s.g().screenPositionOf("tiles[0,1]"), halfPitch, false);
  EXPECT_GT(lying.pipe, 4);
  EXPECT_NEAR(lying.pipe, standing.pipe, 1);
  EXPECT_NEAR(lying.channel, standing.channel, 1);
}

INSTANTIATE_TEST_SUITE_P(BoardLook, PipeOrientation,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1536, 2048}),
                         screenSizeName);

TEST(BoardLook, EveryPointOfTheBoardBelongsToATile) {
  GameScreen s(squareLevel(6));
  const float bound = s.c().tileBound;
  Scene& scene = s.g().engine().scene();
  int misses = 0;
  for (int yi = 0; yi < 60; ++yi)
    for (int xi = 0; xi < 60; ++xi) {
      // Points strictly inside the board, including those right next to the seams.
      const Vec3 p{-bound + (2 * bound) * (static_cast<float>(xi) + 0.5f) / 60,
                   -bound + (2 * bound) * (static_cast<float>(yi) + 0.5f) / 60, 0};
      bool tile = false;
      for (SceneObject* hit : scene.overlapPoint(p)) tile = tile || hit->name().rfind("tiles[", 0) == 0;
      if (!tile) ++misses;
    }
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace bm

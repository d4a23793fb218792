/*
 * Runs the headless game through small scenes and checks what a driver sees from outside: the
 * frame clock, input by name or pixel, the JSON dump, screenshots, recorded service calls and
 * files on disk. Each test builds a HeadlessGame from options and a scene setup, then steps it by
 * hand, so frame counts can be compared exactly. The service table and the press counter belong to
 * the whole process, which is why games live one after another in their own scopes and the counter
 * is reset before use. Input tests read back snapshots that a component collects once per frame in
 * a static list.
 */
#include "platform/headless/headless_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "driver/test_scene.h"
#include "support/temp_path.h"

namespace bm {
namespace {

using namespace bm::testing;
namespace fs = std::filesystem;

// The view is 10 world units high, so 200 / 10 gives 20 pixels per unit and the world origin lands
// on pixel (50, 100). The screenshot tests derive their sample points from these numbers, so a
// change of size here moves them all.
GameOptions smallScreen() {
  GameOptions o;
  o.screenWidth = 100;
  o.screenHeight = 200;  // 20 pixels per world unit with the default camera
  return o;
}

// now() is the time of the frame that ran last: after n frames it reads (n - 1) / 60. The first 61
// frames therefore end at exactly 1.0, and wait(0.5) adds 30 more, giving frame 91 and 90 / 60 =
// 1.5.
TEST(HeadlessGame, ClockAdvancesExactlyOneSixtiethPerFrame) {
  HeadlessGame game({}, testScenes());
  EXPECT_EQ(game.frame(), 0);
  game.runFrames(1);
  EXPECT_EQ(game.engine().now(), 0.0);  // frame 0 at time 0
  game.runFrames(60);
  EXPECT_DOUBLE_EQ(game.engine().now(), 1.0);
  game.wait(0.5);
  EXPECT_EQ(game.frame(), 91);
  EXPECT_DOUBLE_EQ(game.engine().now(), 1.5);
  game.wait(0.001);  // always at least one frame
  EXPECT_EQ(game.frame(), 92);
}

TEST(HeadlessGame, TapByNameHitsTheObjectAndUnknownNamesThrow) {
  // The counter outlives a game, so presses left over from another test would spoil the counts
  // below.
  pressesOnButton = 0;
  HeadlessGame game({}, testScenes());
  game.runFrames(1);
  const Vec3 at = game.screenPositionOf("button");
  // The button sits at the world origin, which is the middle of the default 1080 by 1920 screen.
  EXPECT_FLOAT_EQ(at.x, 540);
  EXPECT_FLOAT_EQ(at.y, 960);
  game.tap("button");
  EXPECT_EQ(pressesOnButton, 1);
  EXPECT_EQ(game.frame(), 3);  // press and release are a frame each
  game.tap(10, 10);            // off the button
  EXPECT_EQ(pressesOnButton, 1);
  EXPECT_THROW(game.tap("ghost"), std::runtime_error);  // exists, but its parent is inactive
  EXPECT_THROW(game.press("nobody"), std::runtime_error);
  // One opening frame plus two taps of two frames each make 5.
  EXPECT_EQ(game.frame(), 5);  // a failed lookup runs no frame
}

TEST(HeadlessGame, DumpListsObjectsWithTheirParts) {
  HeadlessGame game({}, testScenes());
  game.runFrames(2);
  game.prefs().setInt("com.test.n", 7);
  game.prefs().setString("com.test.s", "x");
  const auto d = game.dump();
  std::vector<std::string> keys;
  for (auto& [k, v] : d.items()) keys.push_back(k);
  // ordered_json keeps insertion order, so this fixes the order of the keys as well as their
  // names.
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "objects", "prefs", "calls"}));
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["frame"], 2);
  // Two frames have run, but the time is that of the second one, 1 / 60 = 0.01666..., rounded to
  // four decimals in the dump.
  EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.0167);
  EXPECT_EQ(d["prefs"], nlohmann::ordered_json({{"com.test.n", 7}, {"com.test.s", "x"}}));
  EXPECT_TRUE(d["calls"].is_array());

  const auto& objs = d["objects"];
  // A wrong count must end the test here, because the fixed indexes below would otherwise reach
  // past the array.
  ASSERT_EQ(objs.size(), 4u);
  const auto& button = objs[0];
  EXPECT_EQ(button["name"], "button");
  EXPECT_EQ(button["sprite"], "flat");
  EXPECT_EQ(button["color"], nlohmann::ordered_json::parse("[1.0,0.0,0.0,1.0]"));
  EXPECT_EQ(button["collider"], true);
  // A part the object does not have is still listed, with null as its value.
  EXPECT_TRUE(button["text"].is_null());
  const auto& label = objs[1];
  EXPECT_EQ(label["text"], "Hi");
  EXPECT_TRUE(label["sprite"].is_null());
  EXPECT_TRUE(label["color"].is_null());
  EXPECT_TRUE(label["collider"].is_null());
  EXPECT_EQ(label["position"], nlohmann::ordered_json::parse("[0.0,-3.0,0.0]"));
  const auto& ghost = objs[3];
  EXPECT_EQ(ghost["active"], true);
  // "active" is the object's own flag, while "visible" also depends on its parents, and this one's
  // parent is inactive.
  EXPECT_EQ(ghost["visible"], false);
  EXPECT_EQ(ghost["world"], nlohmann::ordered_json::parse("[1.5,2.0,0.0]"));
  EXPECT_EQ(ghost["scale"], nlohmann::ordered_json::parse("[1.0,1.0,1.0]"));
  EXPECT_EQ(ghost["rotation"], 0.0);
  // The screen pixel of the world centre: 192 pixels per unit, the origin in the middle.
  EXPECT_EQ(button["screen"], nlohmann::ordered_json::parse("[540.0,960.0]"));
  EXPECT_EQ(label["screen"], nlohmann::ordered_json::parse("[540.0,1536.0]"));
  // x is 540 + 1.5 * 192 = 828 and y is 960 - 2 * 192 = 576. World y points up and screen y points
  // down, hence the subtraction.
  EXPECT_EQ(ghost["screen"], nlohmann::ordered_json::parse("[828.0,576.0]"));
}

TEST(HeadlessGame, DumpedScreenPositionIsWhereTapNamePressesInAWideWindow) {
  GameOptions o;
  o.screenWidth = 1920;
  o.screenHeight = 1080;
  HeadlessGame game(o, testScenes());
  game.runFrames(1);
  const auto d = game.dump();
  const Vec3 at = game.screenPositionOf("button");
  // Compared without a tolerance: a reader of the dump must get the very pixel that a tap by name
  // would use.
  EXPECT_EQ(d["objects"][0]["screen"], nlohmann::ordered_json::array({at.x, at.y}));
  // The centred 3:4 area (810 wide from x = 555) at 108 pixels per unit.
  EXPECT_EQ(d["objects"][0]["screen"], nlohmann::ordered_json::parse("[960.0,540.0]"));
  // The ghost at world (1.5, 2) gives 960 + 1.5 * 108 = 1122 and 540 - 2 * 108 = 324.
  EXPECT_EQ(d["objects"][3]["screen"], nlohmann::ordered_json::parse("[1122.0,324.0]"));
}

TEST(HeadlessGame, ScreenshotDrawsTheLastFrame) {
  HeadlessGame game(smallScreen(), [](Engine& e) {
    e.registerScene(0, [](Scene& s) {
      buildTestScene(s);
      const Sprite* green = s.engine().sprites().addPng("green", flatPng(8, 8, 0, 255, 0));
      SceneObject& pic = s.create("pic");
      pic.transform().setLocalPosition({-1.5f, 3, 0});
      const float k = 0.8f / green->width;  // 0.8 units wide, whatever the art's pixels per unit
      // At 20 pixels per unit the picture covers 16 by 16 pixels around (50 - 30, 100 - 60) = (20,
      // 40), so the sample below falls well inside it.
      pic.transform().setLocalScale({k, k, 1});
      pic.addSprite(green);
    });
  });
  game.runFrames(1);
  const fs::path file = bm::test::processTempPath("bm_headless_shot.png");
  game.screenshot(file.string());
  SDL_Surface* img = IMG_Load(file.string().c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 100);
  EXPECT_EQ(img->h, 200);
  EXPECT_EQ(pixelAt(img, 50, 100), (Rgb{255, 0, 0}));  // the button at the centre
  EXPECT_EQ(pixelAt(img, 5, 5), (Rgb{0, 0, 255}));     // background
  EXPECT_EQ(pixelAt(img, 20, 40), (Rgb{0, 255, 0}));   // the runtime picture, world (-1.5, 3)
  // The white label at world (0, -3): some lit pixels there, none far from it.
  int lit = 0;
  // The label's centre is at pixel (50, 160). Red tells its white text from the blue background,
  // whose red is 0, and a loose count of lit pixels avoids depending on the exact glyph shapes.
  for (int y = 150; y < 170; ++y)
    for (int x = 35; x < 65; ++x) lit += pixelAt(img, x, y).r > 128;
  EXPECT_GT(lit, 10);
  EXPECT_EQ(pixelAt(img, 50, 185), (Rgb{0, 0, 255}));
  SDL_FreeSurface(img);
  fs::remove(file);
}

TEST(HeadlessGame, ScreenshotTurnsSpritesCounterClockwiseForPositiveAngles) {
  // A 2x2-unit picture, white on top and black below, turned by each angle: the top half
  // must end up on the side the angle points to (90 degrees: left, -90: right, 180: bottom).
  struct Case {
    float degrees;
    // Pixel y grows downwards, so a negative y offset lies above the centre.
    int topX, topY, bottomX, bottomY;  // pixel offsets from the centre
  };
  // The picture is 40 pixels wide and high, so an offset of 10 hits the middle of a half. For 30
  // degrees the top direction is (-sin 30, cos 30) = (-0.5, 0.87), which about 9 pixels out and
  // with y flipped gives (-4, -8). 89 covers an angle close to a right angle that is not one.
  const Case cases[] = {{0, 0, -10, 0, 10},  {90, -10, 0, 10, 0},  {-90, 10, 0, -10, 0},
                        {180, 0, 10, 0, -10}, {89, -10, 0, 10, 0}, {30, -4, -8, 4, 8}};
  for (const Case& c : cases) {
    // The angle is copied into both lambdas, since the inner one is handed to the engine and must
    // not refer to the outer one's captures.
    HeadlessGame game(smallScreen(), [deg = c.degrees](Engine& e) {
      e.registerScene(0, [deg](Scene& s) {
        const Sprite* pic = s.engine().sprites().addPng("tone", twoTonePng(16, 16, {255, 255, 255, 255}, {0, 0, 0, 255}));
        SceneObject& obj = s.create("pic");
        const float k = 2.0f / pic->width;
        obj.transform().setLocalScale({k, k, 1});
        obj.transform().setLocalRotation(deg);
        obj.addSprite(pic);
      });
    });
    game.runFrames(1);
    const fs::path file = bm::test::processTempPath("bm_headless_turn.png");
    game.screenshot(file.string());
    SDL_Surface* img = IMG_Load(file.string().c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(pixelAt(img, 50 + c.topX, 100 + c.topY), (Rgb{255, 255, 255})) << c.degrees;
    EXPECT_EQ(pixelAt(img, 50 + c.bottomX, 100 + c.bottomY), (Rgb{0, 0, 0})) << c.degrees;
    SDL_FreeSurface(img);
    fs::remove(file);
  }
}

TEST(HeadlessGame, TheGamesOwnCaptureWritesThePngAndIsRecorded) {
  HeadlessGame game(smallScreen(), testScenes());
  game.runFrames(1);
  const fs::path file = fs::path(game.services().paths.cacheDir) / "capture.png";
  EXPECT_TRUE(game.services().capture->capturePng(file.string()));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(game.services().capture->capturePng("/no/such/folder/x.png"));
  const auto& calls = game.calls();
  // The successful capture, at least one log line and the failed capture; further log lines would
  // be accepted.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], (nlohmann::ordered_json{
                          {"service", "capture"}, {"op", "capturePng"}, {"file", file.string()}, {"ok", true}}));
  EXPECT_EQ(calls.back()["ok"], false);
  EXPECT_EQ(calls[1]["service"], "log");  // the failure is explained in the log first
}

TEST(HeadlessGame, InstancesOneAfterAnotherEachInstallTheirServices) {
  {
    HeadlessGame first({}, testScenes());
    first.runFrames(1);
    EXPECT_EQ(&bm::services(), &first.services());
    // Goes through the global table on purpose, to show that the call ends up in this game's own
    // record.
    bm::services().url->open("https://a.example/");
    EXPECT_EQ(first.calls().size(), 1u);
  }
  EXPECT_EQ(bm::services().url, nullptr);  // nothing dangling once a game is gone
  HeadlessGame second({}, testScenes());
  second.runFrames(1);
  EXPECT_EQ(&bm::services(), &second.services());
  // The first game's recorded call must not carry over into the second.
  EXPECT_TRUE(second.calls().empty());
}

TEST(HeadlessGame, DataDirKeepsPreferencesAndMakesTheCache) {
  const fs::path dir = bm::test::processTempPath("bm_headless_data");
  // Preferences left by an interrupted run could make the second half pass without anything being
  // saved.
  fs::remove_all(dir);
  GameOptions o;
  o.dataDir = dir.string();
  {
    HeadlessGame game(o, testScenes());
    EXPECT_EQ(game.services().paths.cacheDir, (dir / "cache").string());
    EXPECT_TRUE(fs::is_directory(dir / "cache"));
    game.prefs().setInt("com.test.kept", 3);
    game.prefs().flush();
  }
  {
    HeadlessGame game(o, testScenes());
    // The fallback of -1 differs from the stored 3, so a lost preference cannot look like a kept
    // one.
    EXPECT_EQ(game.prefs().getInt("com.test.kept", -1), 3);
  }
  fs::remove_all(dir);
}

TEST(HeadlessGame, WithoutDataDirTheTemporaryCacheGoesAway) {
  fs::path cache;
  {
    HeadlessGame game({}, testScenes());
    // Copied out of the game, because the path is needed after the game has been destroyed.
    cache = game.services().paths.cacheDir;
    EXPECT_TRUE(fs::is_directory(cache));
  }
  EXPECT_FALSE(fs::exists(cache));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// Keeps what every frame's input said.
struct InputRecorder : ComponentOf<InputRecorder> {
  // Static, so a test can read the frames without finding the component in the scene. The list
  // survives the game, so it has to be cleared before each use.
  static inline std::vector<Input> frames;
  void update() override { frames.push_back(engine().input()); }
};

HeadlessGame::SceneSetup recordingScene() {
  return [](Engine& e) { e.registerScene(0, [](Scene& s) { s.create("recorder").add<InputRecorder>(); }); };
}

TEST(HeadlessGame, OtherButtonsHoldsAndKeysReachTheGameFrameByFrame) {
  InputRecorder::frames.clear();
  HeadlessGame game({}, recordingScene());
  game.runFrames(1);
  auto& f = InputRecorder::frames;

  f.clear();
  // The modifiers are given as shift, then ctrl, so this is a Shift tap. f[0] is the press frame
  // and f[1] the release frame.
  game.tap(30, 40, PointerButton::Secondary, {true, false});
  ASSERT_EQ(f.size(), 2u);
  EXPECT_TRUE(f[0].secondaryDown && !f[0].pointerDown && !f[0].middleDown);
  EXPECT_TRUE(f[1].secondaryUp && !f[1].pointerUp);
  EXPECT_FALSE(f[1].pointerHeld);  // only the primary button holds the pointer
  EXPECT_EQ(f[0].pointerScreen, (Vec3{30, 40, 0}));
  EXPECT_TRUE(f[0].mods.shift && f[1].mods.shift);

  f.clear();
  game.hold(0.5, 70, 80);
  ASSERT_EQ(f.size(), 2u + 30u);  // down, 0.5 s of held frames, up
  EXPECT_TRUE(f.front().pointerDown);
  // Visits indexes 1 to 30 of the 32, leaving out the down and up frames at the ends. Writing k +
  // 1 < size avoids subtracting from an unsigned size.
  for (std::size_t k = 1; k + 1 < f.size(); ++k) {
    EXPECT_TRUE(f[k].pointerHeld && !f[k].pointerDown && !f[k].pointerUp) << k;
    EXPECT_EQ(f[k].pointerScreen, (Vec3{70, 80, 0})) << k;
  }
  EXPECT_TRUE(f.back().pointerUp);

  f.clear();
  game.key("Ctrl+Z");
  game.key("Escape");
  // Each key takes a down frame and an up frame, so Ctrl+Z fills f[0] and f[1], and Escape fills
  // f[2] and f[3].
  ASSERT_EQ(f.size(), 4u);
  ASSERT_EQ(f[0].keysDown.size(), 1u);
  EXPECT_EQ(f[0].keysDown[0], (KeyStroke{Key::Z, {false, true}}));
  // A released key is reported alone, without the modifiers that came with the press.
  EXPECT_EQ(f[1].keysUp, std::vector<Key>{Key::Z});
  EXPECT_FALSE(f[0].backDown);
  EXPECT_TRUE(f[2].backDown);  // Escape is the back key
  EXPECT_THROW(game.key("Hyper"), std::invalid_argument);
}

}  // namespace
}  // namespace bm

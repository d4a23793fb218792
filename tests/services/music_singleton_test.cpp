/*
 * Runs the sound player inside a small game with two scenes and judges it by the sound calls in
 * the game's log. Music follows Settings::music from frame to frame, while effects are static
 * requests that check Settings::sound when they are made. One player is meant to outlive scene
 * changes and to end with its engine. The settings are static, so each test starts and ends with
 * the defaults: sound on, music off.
 */
#include "services/music_singleton.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "services/sound_player_layout.h"
#include "support/game_world.h"

namespace bm {
namespace {

using namespace bm::testing;

constexpr int kWithPlayer = 0, kWithout = 1;

// Scene 0 carries the sound player, scene 1 does not.
HeadlessGame::SceneSetup twoScenes() {
  // The player is built anew each time scene 0 loads, which is what sets up the duplicate that the
  // first test looks for.
  return [](Engine& engine) {
    engine.registerScene(kWithPlayer, [](Scene& s) { makeSoundPlayer(s); });
    engine.registerScene(kWithout, [](Scene& s) { s.create("empty"); });
  };
}

struct SoundPlayer : ::testing::Test {
  void SetUp() override { Settings::resetToDefaults(); }
  void TearDown() override { Settings::resetToDefaults(); }
  std::vector<SceneObject*> players(HeadlessGame& g) {
    std::vector<SceneObject*> out;
    // Looks through the objects of the whole engine, not just the current scene, because a
    // surviving player may come from an earlier one. Objects already marked destroyed don't count.
    for (SceneObject* o : g.engine().allObjects())
      if (!o->destroyed() && o->get<MusicSingleton>()) out.push_back(o);
    return out;
  }
};

// Scene 0 is shown three times in all. The first player has to stay the instance while later ones
// give way, and its music must run on: one start and no stop.
TEST_F(SoundPlayer, ShowingItsScreenAgainKeepsOnePlayerAndTheMusicRunning) {
  Settings::music = true;
  HeadlessGame g({}, twoScenes());
  g.runFrames(2);
  MusicSingleton* first = MusicSingleton::Instance();
  ASSERT_NE(first, nullptr);
  for (int scene : {kWithout, kWithPlayer, kWithout, kWithPlayer}) {
    g.engine().loadScene(scene);
    g.runFrames(3);
  }
  EXPECT_EQ(MusicSingleton::Instance(), first);
  EXPECT_EQ(players(g).size(), 1u);
  EXPECT_EQ(timesPlayed(g.calls(), "music"), 1);
  EXPECT_TRUE(callsOf(g.calls(), "sound", "stop").empty());
}

TEST_F(SoundPlayer, MusicFollowsTheSettingWithinAFrame) {
  HeadlessGame g({}, twoScenes());
  g.runFrames(3);
  EXPECT_EQ(timesPlayed(g.calls(), "music"), 0);  // off on a fresh install
  // Nothing notifies the player of the change; a single frame must be enough for it to notice.
  Settings::music = true;
  g.runFrames(1);
  EXPECT_EQ(timesPlayed(g.calls(), "music"), 1);
  Settings::music = false;
  g.runFrames(1);
  auto stops = callsOf(g.calls(), "sound", "stop");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0]["clip"], "music");
}

// Two clicks in a row count as two plays, so a repeated request is neither merged nor dropped.
// With sound off the counts stay at 2, 1 and 1.
TEST_F(SoundPlayer, EffectsObeyTheSoundSettingAndRestart) {
  HeadlessGame g({}, twoScenes());
  g.runFrames(1);
  MusicSingleton::PlayClickSound();
  MusicSingleton::PlayClickSound();
  MusicSingleton::PlayTakeScreenshotSound();
  MusicSingleton::PlaySuccessSound();
  EXPECT_EQ(timesPlayed(g.calls(), "click"), 2);
  EXPECT_EQ(timesPlayed(g.calls(), "shutter"), 1);
  EXPECT_EQ(timesPlayed(g.calls(), "success"), 1);

  Settings::sound = false;
  Settings::music = true;
  MusicSingleton::PlayClickSound();
  MusicSingleton::PlayTakeScreenshotSound();
  MusicSingleton::PlaySuccessSound();
  g.runFrames(1);
  EXPECT_EQ(timesPlayed(g.calls(), "click"), 2);
  EXPECT_EQ(timesPlayed(g.calls(), "shutter"), 1);
  EXPECT_EQ(timesPlayed(g.calls(), "success"), 1);
  EXPECT_EQ(timesPlayed(g.calls(), "music"), 1);  // the music still follows its own setting
}

// The static calls must cope with a null instance, as on a screen that has no player.
TEST_F(SoundPlayer, RequestsWithoutAPlayerAreDropped) {
  HeadlessGame g(startOn(kWithout), twoScenes());
  g.runFrames(1);
  EXPECT_EQ(MusicSingleton::Instance(), nullptr);
  MusicSingleton::PlayClickSound();
  EXPECT_TRUE(callsOf(g.calls(), "sound").empty());
}

TEST_F(SoundPlayer, EndsWithItsEngine) {
  { HeadlessGame g({}, twoScenes()); g.runFrames(1); EXPECT_NE(MusicSingleton::Instance(), nullptr); }
  // The inner block has destroyed the engine, so the instance must read null and not point at a
  // dead object.
  EXPECT_EQ(MusicSingleton::Instance(), nullptr);
}

}  // namespace
}  // namespace bm

// The whole game driven by random input for many frames: taps that mostly land on
// what can be tapped (so the run moves through the screens), random points, held
// presses released elsewhere, back keys and pauses. After every frame the game must
// still hold together; at the end the store, reopened from its file, holds what the
// game last wrote. The social network stand-in answers invites, so the large packs
// unlock along the way.
//
//   BM_PLAY_SEED=N      run that one seed (with the game's own levels when N is odd,
//                       small quickly solved ones when it is even)
//   BM_PLAY_FRAMES=N    frames per seed (default 100000; 40000 under sanitizers)
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sqlite/sqlite_preference_store.h"
#include "engine/scene.h"
#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scripted_social.h"
#include "puzzle/game_factory.h"
#include "screens/saved_game.h"
#include "services/admob_utils.h"
#include "services/music_singleton.h"
#include "state/game_params.h"
#include "state/settings.h"

#include "support/sanitizer.h"
#include "support/temp_dir.h"

namespace bm {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

#ifdef BM_UNDER_SANITIZER
constexpr long kDefaultFrames = 40000;
#else
constexpr long kDefaultFrames = 100000;
#endif

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Level lists whose boards random taps solve now and then, so progress runs through
// every level of a pack and wraps round: one row needing two turns of its end tile,
// and one solved as it loads.
void writeQuickLevels(const fs::path& dir) {
  fs::create_directories(dir);
  for (int pack = 5; pack <= 9; ++pack) {
    std::ofstream(dir / (std::to_string(pack) + "x" + std::to_string(pack) + ".txt"))
        << "3\n1,3,110,600,1000\n1,2,110,1002\n1,3,110,600,1000\n";
  }
}

class RandomPlay {
 public:
  RandomPlay(std::uint64_t seed, const fs::path& dataDir, const std::string& levelsDir) : rng_(seed) {
    GameParams::resetToDefaults();
    Settings::resetToDefaults();
    AdmobUtils::resetToDefaults();
    GameOptions o;
    o.seed = seed;
    o.dataDir = dataDir.string();
    o.levelsDir = levelsDir;
    o.ads = AdsMode::Loaded;
    game_ = std::make_unique<HeadlessGame>(o, brindlemoorGame());
    scriptSocialNetwork();
  }

  HeadlessGame& game() { return *game_; }
  void close() { game_.reset(); }

  void run(long frames) {
    while (game_->frame() < frames && !::testing::Test::HasFatalFailure()) act();
  }
  const std::set<int>& scenesSeen() const { return scenesSeen_; }

 private:
  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // The social network logs in and answers invites in every way it can: friends new and
  // already invited, none, cancelled, failed, and answers that are not what they should be.
  void scriptSocialNetwork() {
    std::string script = R"({"init":{"loggedIn":false}})" "\n";
    for (int k = 0; k < 4; ++k) script += R"({"login":{"loggedIn":true}})" "\n";
    int nextFriend = 1000;
    for (int k = 0; k < 200; ++k) {
      nlohmann::json answer = {{"cancelled", false}};
      nlohmann::json to = nlohmann::json::array();
      switch (roll(8)) {
        case 0: answer["cancelled"] = true; break;
        case 1: answer["error"] = "network down"; break;
        case 2: answer["raw"] = "not json {"; break;
        case 3: answer["raw"] = R"({"error":{"code":4},"to":["1"]})"; break;
        case 4: answer["raw"] = R"({"to":[]})"; break;
        case 5: answer["raw"] = R"({"to":["1000","1000",1001]})"; break;  // known and repeated
        default:
          for (int n = 1 + roll(7); n > 0; --n) to.push_back(std::to_string(nextFriend++));
          answer["raw"] = nlohmann::json{{"request", "42"}, {"to", to}}.dump();
      }
      script += nlohmann::json{{"request", answer}}.dump() + "\n";
    }
    std::string error;
    if (!game_->social().addScript(script, &error)) ADD_FAILURE() << "social script: " << error;
  }

  // One step of frame(s), checking the invariants after each frame.
  void frame(const std::function<void()>& input) {
    input();
    check();
  }

  void act() {
    const int r = roll(100);
    if (r < 55) tapTarget();
    else if (r < 65) frame([&] { game_->tap(randomX(), randomY()); });
    else if (r < 72) pressAndReleaseElsewhere();
    else if (r < 76) frame([&] { game_->back(); });
    else {
      // A pause of up to two seconds: animations, fades and ads run their course.
      for (int n = 1 + roll(120); n > 0; --n) frame([&] { game_->runFrames(1); });
    }
  }

  float randomX() { return static_cast<float>(roll(game_->screenWidth())); }
  float randomY() { return static_cast<float>(roll(game_->screenHeight())); }

  // What a player can tap now: active objects with an enabled collider.
  std::vector<Vec3> targets() {
    std::vector<Vec3> out;
    Engine& e = game_->engine();
    for (SceneObject* o : e.allObjects()) {
      if (!o->activeInHierarchy() || !o->collider() || !o->collider()->enabled) continue;
      out.push_back(e.worldToScreen(o->transform().worldPosition()));
    }
    return out;
  }

  void tapTarget() {
    auto t = targets();
    if (t.empty()) return frame([&] { game_->runFrames(1); });
    const Vec3 p = t[static_cast<std::size_t>(roll(static_cast<int>(t.size())))];
    frame([&] { game_->press(p.x, p.y); });
    // Sometimes the finger rests a while before it lifts.
    for (int n = roll(4) == 0 ? roll(30) : 0; n > 0; --n) frame([&] { game_->runFrames(1); });
    frame([&] { game_->release(p.x, p.y); });
  }

  void pressAndReleaseElsewhere() {
    auto t = targets();
    Vec3 from{randomX(), randomY(), 0};
    if (!t.empty()) from = t[static_cast<std::size_t>(roll(static_cast<int>(t.size())))];
    frame([&] { game_->press(from.x, from.y); });
    frame([&] { game_->release(randomX(), randomY()); });
  }

  void check() {
    Engine& e = game_->engine();
    const long f = game_->frame();
    scenesSeen_.insert(e.currentSceneIndex());

    // Exactly one sound player once the menu has been built (its start scene).
    int players = 0;
    for (SceneObject* o : e.allObjects())
      if (o->get<MusicSingleton>()) ++players;
    ASSERT_EQ(players, 1) << "frame " << f;
    ASSERT_NE(MusicSingleton::Instance(), nullptr) << "frame " << f;

    // Progress stays within each pack's levels.
    ASSERT_GE(GameParams::currentPack, 5) << "frame " << f;
    ASSERT_LE(GameParams::currentPack, 9) << "frame " << f;
    for (int pack = 5; pack <= 9; ++pack) {
      const int count = GameParams::levelCount(pack);
      if (count <= 0) continue;
      const int current = GameParams::currentLevelOf(pack), passed = GameParams::passedLevelOf(pack);
      ASSERT_TRUE(current >= 1 && current <= count) << "pack " << pack << " current " << current << " frame " << f;
      ASSERT_TRUE(passed >= 1 && passed <= count) << "pack " << pack << " passed " << passed << " frame " << f;
    }

    // A requested scene change is the only one and takes effect at the next frame
    // boundary: a pending load at the end of one frame means a new scene by the next.
    const Scene* scene = &e.scene();
    if (pendingAtLastFrame_) {
      ASSERT_NE(scene, lastScene_) << "a scene load stayed pending, frame " << f;
    }
    pendingAtLastFrame_ = e.sceneLoadPending();
    lastScene_ = scene;
  }

  std::mt19937_64 rng_;
  std::unique_ptr<HeadlessGame> game_;
  std::set<int> scenesSeen_;
  bool pendingAtLastFrame_ = false;
  const Scene* lastScene_ = nullptr;
};

// The stored part of the process-wide state.
struct Progress {
  std::array<std::int32_t, 11> levels{};  // current and passed of packs 5 ... 9, current pack
  std::array<std::int32_t, 6> settings{};
  std::vector<std::string> friends;  // invited friends
  std::int32_t friendsTowardUnlock = 0;
  static Progress now() {
    Progress p;
    for (int pack = 5; pack <= 9; ++pack) {
      p.levels[static_cast<std::size_t>(2 * (pack - 5))] = GameParams::currentLevelOf(pack);
      p.levels[static_cast<std::size_t>(2 * (pack - 5) + 1)] = GameParams::passedLevelOf(pack);
    }
    p.levels[10] = GameParams::currentPack;
    p.settings = {Settings::sound, Settings::music, Settings::unlocked8x8, Settings::unlocked9x9,
                  Settings::playedTutorial, Settings::userRated};
    p.friends = Settings::fbList;
    p.friendsTowardUnlock = Settings::fbFriendsRetain;
    return p;
  }
  friend bool operator==(const Progress&, const Progress&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Progress& p) {
    for (auto v : p.levels) out << v << ' ';
    out << '|';
    for (auto v : p.settings) out << ' ' << v;
    return out << " | " << p.friends.size() << " friends, " << p.friendsTowardUnlock << " toward an unlock";
  }
};

void playOneSeed(std::uint64_t seed, long frames) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TempDir data{"bm-play"};
  std::string levels;  // the game's own
  if (seed % 2 == 0) {
    writeQuickLevels(data.path / "levels");
    levels = (data.path / "levels").string();
  }

  RandomPlay play(seed, data.path / "data", levels);
  play.game().runFrames(1);  // the menu loads and builds the sound player
  play.run(frames);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_GE(play.scenesSeen().size(), 4u) << "random input should reach most screens";

  // What the game last wrote: its store's entries and its process-wide state.
  const auto wrote = play.game().prefs().entries();
  const Progress before = Progress::now();
  std::cout << "seed " << seed << ": " << play.game().frame() << " frames, " << play.scenesSeen().size()
            << " screens seen, progress " << before << "\n";
  play.close();

  SqlitePreferenceStore reopened((data.path / "data" / "prefs.db").string(), [](const std::string&) {});
  EXPECT_EQ(reopened.entries(), wrote);
  // Read back as a new process would, the state is the one the game ended with.
  Services services;
  services.prefs = &reopened;
  installServices(&services);
  GameParams::resetToDefaults();
  Settings::resetToDefaults();
  loadSavedState();
  EXPECT_EQ(Progress::now(), before);
  installServices(nullptr);
}

// A few seeds, each its own test so that they run side by side.
class RandomPlaySeeds : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlaySeeds, EveryScreenHoldsTogetherUnderRandomInput) {
  if (envNumber("BM_PLAY_SEED", 0) > 0) GTEST_SKIP() << "BM_PLAY_SEED chooses the seed";
  playOneSeed(static_cast<std::uint64_t>(GetParam()), envNumber("BM_PLAY_FRAMES", kDefaultFrames));
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, RandomPlaySeeds, ::testing::Values(1, 2, 4));

TEST(RandomPlay, TheSeedChosenByTheEnvironment) {
  const long seed = envNumber("BM_PLAY_SEED", 0);
  if (seed <= 0) GTEST_SKIP() << "set BM_PLAY_SEED to run one seed";
  playOneSeed(static_cast<std::uint64_t>(seed), envNumber("BM_PLAY_FRAMES", kDefaultFrames));
}

}  // namespace
}  // namespace bm

// A run that starts on the game screen (--start-scene 1) loads the saved progress and
// the level files as the menu would, and brings the sound player along.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "support/game_world.h"

namespace bm::testing {
namespace {

namespace fs = std::filesystem;

// Level 1 in the files is already solved and levels 2 and 3 are not, so falling back to level 1
// would fail both the label check and the count of two clicks.
TEST(StartScene, GameScreenOpensTheSavedLevelOfTheLevelFilesWithSound) {
  // The process id keeps parallel runs out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("bm-start-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "levels");
  for (const char* name : {"5x5.txt", "6x6.txt", "7x7.txt", "8x8.txt", "9x9.txt"})
    std::ofstream(dir / "levels" / name) << "3\n1,3,110,600,1002\n1,3,110,600,1000\n1,3,110,600,1000\n";
  {
    // The inner block closes this store before the game starts on the same data folder.
    SqlitePreferenceStore saved((dir / "data" / "prefs.db").string(), [](const std::string&) {});
    saved.setInt("com.vasterop.connect.curr_5_str", 2);
    saved.flush();
  }
  // With the lists in memory empty, the board has to come from the level files.
  freshProcess({"", "", "", "", ""});

  GameOptions o = startOn(kGameScene);
  o.levelsDir = (dir / "levels").string();
  o.dataDir = (dir / "data").string();
  {
    // The game is destroyed at the end of this block, before its folder is removed.
    HeadlessGame game(o, brindlemoorGame());
    game.runFrames(2);
    ASSERT_EQ(game.engine().currentSceneIndex(), kGameScene);
    ASSERT_NE(game.engine().scene().find("levelText"), nullptr);
    EXPECT_EQ(game.engine().scene().find("levelText")->text()->text, "Level: 2");

    game.tap("tiles[0,2]");
    game.wait(0.25);
    game.tap("tiles[0,2]");
    game.wait(0.25);
    EXPECT_EQ(timesPlayed(game.calls(), "click"), 2);
    EXPECT_EQ(timesPlayed(game.calls(), "success"), 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm::testing

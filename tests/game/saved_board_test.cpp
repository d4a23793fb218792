// A board in progress outlives a hidden page or a closed window: kept when the game goes
// out of sight on an unsolved level, resumed the next time that level opens; leaving the
// level drops it, and so does a damaged saved text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/game_screen.h"
#include "state/saved_board.h"
#include "support/temp_path.h"

namespace bm {
namespace {

using namespace bm::testing;
namespace fs = std::filesystem;

// Every game on the same data folder, so the next one is the next process.
struct SavedBoardWorld {
  fs::path data = bm::test::processTempPath("saved-board");
  SavedBoardWorld() { fs::remove_all(data); }
  ~SavedBoardWorld() { fs::remove_all(data); }
  GameScreen open() {
    GameOptions o = startOn(kGameScene);
    o.dataDir = data.string();
    return GameScreen(kOneRow, o);
  }
};

bool lockShown(GameScreen& s, const std::string& tile) {
  for (Transform* child : s.obj(tile).transform().children())
    if (child->object().name() == "lock") return child->object().activeInHierarchy();
  return false;
}

int logLinesWith(GameScreen& s, const std::string& part) {
  int n = 0;
  for (const auto& c : callsOf(s.g().calls(), "log"))
    if (c.value("text", "").find(part) != std::string::npos) ++n;
  return n;
}

TEST(SavedBoard, HidingKeepsTheTurnsLocksAndHistoryForTheNextStart) {
  SavedBoardWorld w;
  {
    GameScreen s = w.open();
    s.turn("tiles[0,1]");
    s.turn("tiles[0,1]");
    s.g().tap("tiles[0,0]", PointerButton::Middle);
    s.g().tap("tiles[0,2]", PointerButton::Secondary);
    s.g().wait(0.25);
    s.g().key("U");  // still turning back as the page goes; the end tile's turn waits to be redone
    s.g().hide();
  }
  GameScreen s = w.open();
  EXPECT_EQ(s.model(0, 1).direction(), 0);  // two clockwise turns of a straight
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  EXPECT_EQ(s.c().moveCount, 2);
  EXPECT_EQ(s.obj("moveText").text()->text, "Move: 2");
  EXPECT_EQ(s.obj("tiles[0,1]").transform().localRotation(), 0.0f);  // drawn as it stands
  EXPECT_TRUE(lockShown(s, "tiles[0,0]"));
  EXPECT_TRUE(s.obj("undoBt").activeSelf());
  EXPECT_TRUE(s.obj("redoBt").activeSelf());
  EXPECT_EQ(s.obj("parText").text()->text, "Par: 2");  // the level's own par, not the resumed board's

  s.g().key("R");
  s.g().wait(0.25);
  EXPECT_EQ(s.model(0, 2).direction(), 3);
  s.g().tap("tiles[0,2]", PointerButton::Secondary);
  s.g().wait(0.25);
  EXPECT_TRUE(s.c().isPassed);
  EXPECT_EQ(s.c().moveCount, 4);
  EXPECT_EQ(s.g().prefs().getString(SavedBoard::KEY), "");  // a solved board is not kept
}

TEST(SavedBoard, LeavingTheLevelOrSolvingItStartsItAfresh) {
  struct Way {
    const char* name;
    std::function<void(GameScreen&)> leave;
  };
  auto fromMenu = [](const char* button) {
    return [button](GameScreen& s) {
      s.g().tap("menuBt");
      s.g().wait(0.4);
      s.g().tap(button);
      if (s.c().confirmDialogOpen()) s.g().tap("yesBt");
      s.g().wait(1.0);
    };
  };
  const Way ways[] = {
      {"Home", fromMenu("homeBt")},
      {"Levels", fromMenu("levelBt")},
      {"Restart", fromMenu("restartBt")},
      {"Next", fromMenu("nextBt")},
      {"solved", [](GameScreen& s) { s.solveOneRow(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SavedBoardWorld w;
    {
      GameScreen s = w.open();
      s.turn("tiles[0,2]");
      s.g().hide();  // kept, then left
      way.leave(s);
      EXPECT_FALSE(SavedBoard::of("pack 5 level 1"));
      s.g().hide();  // off the game screen, solved, or a fresh level: nothing of level 1 to keep
    }
    GameScreen s = w.open();
    GameParams::setCurrentLevel(1);  // Next moved the pack on
    s.g().engine().loadScene(kGameScene);
    s.g().wait(1.0);
    EXPECT_EQ(s.model(0, 2).direction(), 0);
    EXPECT_EQ(s.c().moveCount, 0);
  }
}

TEST(SavedBoard, ADamagedSavedBoardIsDroppedWithOneLogLine) {
  SavedBoardWorld w;
  {
    GameScreen s = w.open();
    s.turn("tiles[0,2]");
    s.g().hide();
    const std::string kept = s.g().prefs().getString(SavedBoard::KEY);
    ASSERT_EQ(kept.rfind("pack 5 level 1\n", 0), 0u) << kept;
    s.g().prefs().setString(SavedBoard::KEY, kept.substr(0, kept.size() - 4));  // cut short
    s.g().prefs().flush();
  }
  GameScreen s = w.open();
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  EXPECT_EQ(s.c().moveCount, 0);
  EXPECT_EQ(logLinesWith(s, "saved board"), 1);
  EXPECT_EQ(s.g().prefs().getString(SavedBoard::KEY), "");
}

}  // namespace
}  // namespace bm

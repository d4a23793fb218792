/*
 * Checks the text scripts that play the game without a window, first as parsed text and then as
 * run commands. parseScript turns each command line into a ScriptCommand that carries its kind,
 * arguments and source line, or gives back an error and no commands. runScript then plays the list
 * against a HeadlessGame, with dumps going to one stream and failures to another. The parser tests
 * need no game, while the driver tests build a small one and read its frame count, preferences and
 * dumped JSON afterwards.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <array>

#include <sstream>

#include "driver/test_scene.h"
#include "platform/headless/script_driver.h"

namespace bm {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandSkippingCommentsAndBlanks) {
  const ParsedScript s = parseScript(
      "# a comment\n"
      "frames 3\n"
      "\n"
      "wait 0.5   # trailing comment\n"
      "press 10 20.5\n"
      "release playBt\n"
      "tap Level Button 3\n"
      "  back\n"
      "dump\n"
      "dump out.json\n"
      "screenshot shot.png\n"
      "hide\n"
      "show 30\n"
      "show\n"
      "quit\n");
  ASSERT_TRUE(s.ok()) << s.error;
  // Fifteen lines go in; the comment line and the blank one yield no command, which leaves 13.
  ASSERT_EQ(s.commands.size(), 13u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Kind::Frames);
  EXPECT_EQ(c[0].frames, 3);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, Kind::Press);
  // An empty name marks a pointer command aimed at coordinates; otherwise the name holds the rest
  // of the line, spaces included, as in "Level Button 3".
  EXPECT_TRUE(c[2].name.empty());
  EXPECT_FLOAT_EQ(c[2].x, 10);
  EXPECT_FLOAT_EQ(c[2].y, 20.5);
  EXPECT_EQ(c[3].kind, Kind::Release);
  EXPECT_EQ(c[3].name, "playBt");
  EXPECT_EQ(c[4].kind, Kind::Tap);
  EXPECT_EQ(c[4].name, "Level Button 3");
  EXPECT_EQ(c[5].kind, Kind::Back);
  EXPECT_EQ(c[6].kind, Kind::Dump);
  EXPECT_TRUE(c[6].file.empty());
  EXPECT_EQ(c[7].file, "out.json");
  EXPECT_EQ(c[8].kind, Kind::Screenshot);
  EXPECT_EQ(c[8].file, "shot.png");
  EXPECT_EQ(c[9].kind, Kind::Hide);
  EXPECT_EQ(c[10].kind, Kind::Show);
  EXPECT_DOUBLE_EQ(c[10].seconds, 30);
  // A bare "show" is valid and leaves the seconds at 0.
  EXPECT_DOUBLE_EQ(c[11].seconds, 0);
  EXPECT_EQ(c[12].kind, Kind::Quit);
}

TEST(Script, OtherButtonsHoldsAndKeys) {
  const ParsedScript s = parseScript(
      "rtap tiles[0,2]\n"
      "mtap 10 20\n"
      "tap Shift+ Level Button 3\n"
      "hold 0.75 Ctrl+Shift+ 5 6\n"
      "key ctrl+shift+z\n"
      "key Return\n"
      "drag 0.3 400 500 100 510.5\n");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 7u);
  const auto& c = s.commands;
  // rtap and mtap are not kinds of their own: they parse as Tap and differ in the button field.
  EXPECT_EQ(c[0].kind, Kind::Tap);
  EXPECT_EQ(c[0].button, PointerButton::Secondary);
  EXPECT_EQ(c[0].name, "tiles[0,2]");
  EXPECT_EQ(c[1].button, PointerButton::Middle);
  EXPECT_FLOAT_EQ(c[1].y, 20);
  EXPECT_EQ(c[2].button, PointerButton::Primary);
  // The first KeyMods flag is Shift and the second is Ctrl.
  EXPECT_EQ(c[2].mods, (KeyMods{true, false}));
  EXPECT_EQ(c[2].name, "Level Button 3");  // the prefix is not part of the name
  EXPECT_EQ(c[3].kind, Kind::Hold);
  EXPECT_DOUBLE_EQ(c[3].seconds, 0.75);
  EXPECT_EQ(c[3].mods, (KeyMods{true, true}));
  EXPECT_FLOAT_EQ(c[3].x, 5);
  EXPECT_EQ(c[4].kind, Kind::Key);
  // Key and modifier names are matched whatever their case, so "ctrl+shift+z" gives Key::Z with
  // both flags set.
  EXPECT_EQ(c[4].stroke, (KeyStroke{Key::Z, {true, true}}));
  EXPECT_EQ(c[5].stroke, (KeyStroke{Key::Return, {}}));
  EXPECT_EQ(c[6].kind, Kind::Drag);
  EXPECT_DOUBLE_EQ(c[6].seconds, 0.3);
  EXPECT_EQ((std::array{c[6].x, c[6].y, c[6].toX, c[6].toY}), (std::array{400.0f, 500.0f, 100.0f, 510.5f}));
}

TEST(Script, BadLinesAreNamedWithTheirLineNumber) {
  struct Case {
    const char* line;
    const char* message;  // expected part of the error
  };
  // Each message is a fragment to be found within the error. The last pref value, 3000000000, is a
  // whole number but exceeds the 2147483647 that a 32-bit int can hold.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames", "'frames' needs one"},
      {"frames -1", "whole number"},
      {"frames 2.5", "whole number"},
      {"frames 2 3", "'frames' needs one"},
      {"wait soon", "number of seconds"},
      {"wait -1", "number of seconds"},
      {"tap", "X Y or an object name"},
      {"press 10 up", "two numbers"},
      {"back now", "takes no arguments"},
      {"quit 1", "takes no arguments"},
      {"hide now", "takes no arguments"},
      {"show later", "number of seconds"},
      {"show 1 2", "at most one number"},
      {"screenshot", "one file name"},
      {"dump a b", "at most one file"},
      {"hold", "number of seconds"},
      {"hold -1 playBt", "number of seconds"},
      {"hold 0.5", "X Y or an object name"},
      {"drag 0.3 1 2 3", "X1 Y1 X2 Y2"},
      {"drag -1 1 2 3 4", "number of seconds"},
      {"drag 0.3 1 2 3 far", "four numbers"},
      {"rtap Shift+", "X Y or an object name"},
      {"key", "one key name"},
      {"key Ctrl+Z Y", "one key name"},
      {"key Hyper+Z", "does not know the key"},
      {"key F13", "does not know the key"},
      {"key Ctrl+", "does not know the key"},
      {"accessible now", "takes no arguments"},
      {"access turn", "needs an action"},
      {"access spin cell 0 0", "needs an action"},
      {"pref com.ottervane.brindlemoor.theme", "a key and an integer"},
      {"pref com.ottervane.brindlemoor.theme dark", "a key and an integer"},
      {"pref com.ottervane.brindlemoor.theme 3000000000", "a key and an integer"},
  };
  for (const Case& c : cases) {
    const ParsedScript s = parseScript(std::string("frames 1\n# fine\n") + c.line + "\nframes 1\n");
    EXPECT_FALSE(s.ok()) << c.line;
    EXPECT_TRUE(s.commands.empty()) << c.line;
    // rfind from position 0 can match at the very start alone, making this a prefix check.
    EXPECT_EQ(s.error.rfind("line 3: ", 0), 0u) << s.error;
    EXPECT_NE(s.error.find(c.message), std::string::npos) << c.line << " -> " << s.error;
  }
}

TEST(ScriptDriver, RunsCommandsAndStopsAtTheFirstFailingLine) {
  HeadlessGame game({}, testing::testScenes());
  const ParsedScript s = parseScript("frames 2\ntap button\ndump\ntap nobody\ndump\n");
  ASSERT_TRUE(s.ok());
  std::ostringstream out, err;
  EXPECT_EQ(runScript(game, s.commands, out, err), 1);
  EXPECT_EQ(err.str(), "script line 4: no active object named 'nobody'\n");
  const auto d = nlohmann::ordered_json::parse(out.str());  // exactly one dump was written
  // Two frames from "frames 2" and two more from the tap.
  EXPECT_EQ(d["frame"], 4);
}

TEST(ScriptDriver, PrefStoresAnIntegerThatTheDumpShows) {
  HeadlessGame game({}, testing::testScenes());
  const ParsedScript s = parseScript("pref com.ottervane.brindlemoor.theme 1\ndump\n");
  ASSERT_TRUE(s.ok()) << s.error;
  std::ostringstream out, err;
  EXPECT_EQ(runScript(game, s.commands, out, err), 0) << err.str();
  // The fallback is 0, so reading 1 proves the value was stored.
  EXPECT_EQ(game.prefs().getInt("com.ottervane.brindlemoor.theme", 0), 1);
  EXPECT_EQ(nlohmann::ordered_json::parse(out.str())["prefs"]["com.ottervane.brindlemoor.theme"], 1);
}

TEST(ScriptDriver, EndsWhenTheGameQuits) {
  HeadlessGame game({}, [](Engine& e) {
    e.registerScene(0, [](Scene& s) {
      struct QuitOnBack : ComponentOf<QuitOnBack> {
        void update() override {
          // The back command has to run a frame for this update to see backDown.
          if (engine().input().backDown) engine().services().app->quit();
        }
      };
      s.create("menu").add<QuitOnBack>();
    });
  });
  const ParsedScript s = parseScript("frames 1\nback\nframes 100\ndump\n");
  std::ostringstream out, err;
  // A quit by the game ends the script early yet counts as success, unlike a failing line, which
  // returns 1.
  EXPECT_EQ(runScript(game, s.commands, out, err), 0);
  EXPECT_TRUE(game.quitRequested());
  // One frame from "frames 1" and one from "back"; the 100 frames and the dump after them never
  // run.
  EXPECT_EQ(game.frame(), 2);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace bm

// The menu's settings dialog: how taps play, switched and stored row by row.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/settings_dialog.h"
#include "state/play_preferences.h"

namespace bm::testing {
namespace {

struct Menu : NavigationWorld {
  Menu() { start(); }
  bool stored(PlayPreference p) { return g().prefs().getInt(PlayPreferences::keyOf(p), 0) != 0; }
  std::string row(int k) { return text("settingsRow" + std::to_string(k) + "Label"); }
};

TEST(SettingsDialog, EachRowSwitchesAndStoresItsSettingAndTheBackKeyCloses) {
  Menu m;
  EXPECT_FALSE(m.obj("settingsDialog").activeSelf());
  m.g().tap("settingsBt");
  ASSERT_TRUE(m.obj("settingsDialog").activeSelf());
  // A fresh install: nothing stored, everything as the game always played.
  EXPECT_EQ(m.row(0), "a tap turns: clockwise");
  EXPECT_EQ(m.row(1), "quick taps: off");
  EXPECT_EQ(m.row(2), "haptics: off");
  EXPECT_EQ(m.row(3), "timer: off");
  for (PlayPreference p : SettingsDialog::kRows) EXPECT_FALSE(m.g().prefs().hasKey(PlayPreferences::keyOf(p)));

  const struct {
    int row;
    PlayPreference pref;
    const char* shown;
  } cases[] = {{0, PlayPreference::AnticlockwiseTaps, "a tap turns: anticlockwise"},
               {1, PlayPreference::QuickTaps, "quick taps: on"},
               {2, PlayPreference::Haptics, "haptics: on"},
               {3, PlayPreference::Timer, "timer: on"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    m.g().tap("settingsRow" + std::to_string(c.row));
    EXPECT_EQ(m.row(c.row), c.shown);
    EXPECT_TRUE(m.stored(c.pref));
  }
  m.g().tap("settingsRow1");  // and back
  EXPECT_EQ(m.row(1), "quick taps: off");
  EXPECT_FALSE(m.stored(PlayPreference::QuickTaps));

  // The menu behind takes no press while the dialog is open.
  m.g().tap("dailyBt");
  m.settle();
  EXPECT_EQ(m.scene(), kMenuScene);

  m.g().back();
  m.g().runFrames(1);
  EXPECT_FALSE(m.obj("settingsDialog").activeSelf());
  EXPECT_EQ(m.scene(), kMenuScene);  // the back key closed it; the game did not quit

  // Opened again in a later visit, it shows what was stored.
  m.g().engine().loadScene(kMenuScene);
  m.g().runFrames(2);
  m.g().tap("settingsBt");
  EXPECT_EQ(m.row(0), "a tap turns: anticlockwise");
  EXPECT_EQ(m.row(1), "quick taps: off");
  EXPECT_EQ(m.row(2), "haptics: on");
  EXPECT_EQ(m.row(3), "timer: on");
}

}  // namespace
}  // namespace bm::testing

// The menu's settings dialog: how taps play, switched and stored row by row.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/settings_dialog.h"
#include "engine/device_wishes.h"
#include "engine/fade_animator.h"
#include "screens/navigation_style.h"
#include "state/look_preferences.h"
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
  EXPECT_EQ(m.row(4), "theme: light");
  EXPECT_EQ(m.row(5), "high contrast: off");
  EXPECT_EQ(m.row(6), "reduced motion: follow the device");
  for (const std::string& key : {LookPreferences::THEME_KEY, LookPreferences::HIGH_CONTRAST_KEY, LookPreferences::REDUCED_MOTION_KEY})
    EXPECT_FALSE(m.g().prefs().hasKey(key));
  for (PlayPreference p : {PlayPreference::AnticlockwiseTaps, PlayPreference::QuickTaps, PlayPreference::Haptics, PlayPreference::Timer})
    EXPECT_FALSE(m.g().prefs().hasKey(PlayPreferences::keyOf(p)));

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

// The look's rows step through their choices, store them, and the menu behind changes at once:
// the theme and contrast in what is drawn, reduced motion in the fades.
TEST(SettingsDialog, TheLookRowsStepThroughTheirChoicesAndTakeEffectAtOnce) {
  Menu m;
  m.g().tap("settingsBt");
  const Color lightSky = m.g().engine().lastDrawList().camera.background;
  const struct {
    int row;
    const std::string& key;
    const char* shown;
    int stored;
  } steps[] = {{4, LookPreferences::THEME_KEY, "theme: dark", 1},
               {4, LookPreferences::THEME_KEY, "theme: follow the device", 2},  // headless: no wish, so light
               {4, LookPreferences::THEME_KEY, "theme: light", 0},
               {5, LookPreferences::HIGH_CONTRAST_KEY, "high contrast: on", 1},
               {6, LookPreferences::REDUCED_MOTION_KEY, "reduced motion: on", 1},
               {6, LookPreferences::REDUCED_MOTION_KEY, "reduced motion: off", 2},
               {6, LookPreferences::REDUCED_MOTION_KEY, "reduced motion: follow the device", 0}};
  std::vector<Color> skies;
  std::vector<bool> reduced;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.shown);
    m.g().tap("settingsRow" + std::to_string(s.row));
    m.g().runFrames(1);
    EXPECT_EQ(m.row(s.row), s.shown);
    EXPECT_EQ(m.g().prefs().getInt(s.key, -1), s.stored);
    skies.push_back(m.g().engine().lastDrawList().camera.background);
    reduced.push_back(FadeAnimator::reducedMotion());
  }
  EXPECT_EQ(lightSky, nav::kSky);
  EXPECT_NE(skies[0], nav::kSky);  // dark at the next frame
  EXPECT_EQ(skies[1], nav::kSky);  // following a device that asks for nothing
  EXPECT_EQ(skies[2], nav::kSky);
  EXPECT_EQ(reduced, (std::vector<bool>{false, false, false, false, true, false, false}));
}

// "Follow the device" follows the device's wishes as they change (the browser reports them);
// the other choices hold against them. A fresh install follows the device's motion alone.
TEST(SettingsDialog, FollowingTheDeviceFollowsItsWishesAsTheyChange) {
  Menu m;
  auto sky = [&] {
    m.g().runFrames(1);
    return m.g().engine().lastDrawList().camera.background;
  };
  DeviceWishes::setDark(true);
  DeviceWishes::setReducedMotion(true);
  EXPECT_EQ(sky(), nav::kSky);  // the theme is light until the player picks another
  EXPECT_TRUE(FadeAnimator::reducedMotion());
  m.g().prefs().setInt(LookPreferences::THEME_KEY, static_cast<int>(ThemeChoice::Device));
  EXPECT_NE(sky(), nav::kSky);
  DeviceWishes::setDark(false);
  EXPECT_EQ(sky(), nav::kSky);
  m.g().tap("settingsBt");
  m.g().tap("settingsRow6");  // reduced motion: on
  DeviceWishes::setReducedMotion(false);
  EXPECT_TRUE(FadeAnimator::reducedMotion());
  m.g().tap("settingsRow6");  // off
  DeviceWishes::setReducedMotion(true);
  EXPECT_FALSE(FadeAnimator::reducedMotion());
  DeviceWishes::setReducedMotion(false);
}

}  // namespace
}  // namespace bm::testing

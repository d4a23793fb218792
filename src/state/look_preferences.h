#pragma once
// How the game looks and moves, chosen in the menu's settings dialog: the theme, high
// contrast and reduced motion. Read whenever a frame is drawn or a fade starts, written (and
// flushed) when switched. A fresh install has none of the keys: light, normal contrast, and
// the motion the device asks for (the browser's; elsewhere the screens' own timings).
#include <string>

#include "state/play_preferences.h"

namespace bm {

enum class ThemeChoice { Light = 0, Dark = 1, Device = 2 };         // stored values
enum class MotionChoice { Device = 0, Reduced = 1, Full = 2 };      // stored values

struct LookPreferences {
  static inline const std::string THEME_KEY = PlayPreferences::KEY_PREFIX + "theme";
  static inline const std::string HIGH_CONTRAST_KEY = PlayPreferences::KEY_PREFIX + "high_contrast";
  static inline const std::string REDUCED_MOTION_KEY = PlayPreferences::KEY_PREFIX + "reduced_motion";

  // A value outside the list reads as the default.
  static ThemeChoice theme();
  static bool highContrast();
  static MotionChoice motion();
  static void setTheme(ThemeChoice c);
  static void setHighContrast(bool on);
  static void setMotion(MotionChoice c);

  // The choice against the device's wish.
  static bool dark(ThemeChoice c, bool deviceDark) { return c == ThemeChoice::Dark || (c == ThemeChoice::Device && deviceDark); }
  static bool reducedMotion(MotionChoice c, bool deviceReduced) {
    return c == MotionChoice::Reduced || (c == MotionChoice::Device && deviceReduced);
  }
};

}  // namespace bm

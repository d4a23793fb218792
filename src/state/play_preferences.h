#pragma once
// How taps play, chosen in the menu's settings dialog. Each is read from the preference
// store when a screen starts and written (and flushed) when switched; a fresh install has
// none of the keys and plays as the game always did.
#include <string>

namespace bm {

enum class PlayPreference {
  AnticlockwiseTaps,  // a tap turns anticlockwise (the game screen's toggle starts so)
  QuickTaps,          // a tap during a turn ends it at once instead of being dropped
  Haptics,            // a light vibration on a lock and on a solve, where the device has one
  Timer,              // the game screen shows the time on the level; the statistics keep it
};

struct PlayPreferences {
  static inline const std::string KEY_PREFIX = "com.ottervane.brindlemoor.";
  static std::string keyOf(PlayPreference p);  // KEY_PREFIX + "tap_anticlockwise", ...
  static bool on(PlayPreference p);            // off without a store or a key
  static void set(PlayPreference p, bool on);
};

}  // namespace bm

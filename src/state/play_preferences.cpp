/*
 * Maps each play preference to a prefixed key in the shared preference store and keeps it there as
 * 0 or 1, with no copy in memory.
 */
#include "state/play_preferences.h"

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

std::string PlayPreferences::keyOf(PlayPreference p) {
  switch (p) {
    case PlayPreference::AnticlockwiseTaps: return KEY_PREFIX + "tap_anticlockwise";
    case PlayPreference::QuickTaps: return KEY_PREFIX + "quick_taps";
    case PlayPreference::Haptics: return KEY_PREFIX + "haptics";
    case PlayPreference::Timer: return KEY_PREFIX + "timer";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; all of those share
  // this key.
  return KEY_PREFIX + "unknown";
}

bool PlayPreferences::on(PlayPreference p) {
  const PreferenceStore* prefs = services().prefs;
  return prefs && prefs->getInt(keyOf(p), 0) != 0;
}

void PlayPreferences::set(PlayPreference p, bool on) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  prefs->setInt(keyOf(p), on ? 1 : 0);
  prefs->flush();
}

}  // namespace bm

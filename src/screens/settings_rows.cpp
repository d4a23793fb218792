/*
 * Builds the table of settings rows once, on first use, and composes each row's text; a row
 * carries its own functions that turn a stored preference into an index into its choices and back,
 * so its user needs no knowledge of the setting behind it.
 */
#include "screens/settings_rows.h"

#include "screens/look.h"
#include "state/look_preferences.h"
#include "state/play_preferences.h"

namespace bm {

std::string SettingsRow::text() const {
  const int k = get ? get() : 0;
  // An index outside the choices, such as 3 in a row of three, falls back to 0; choices must
  // therefore never be empty.
  const auto i = k >= 0 && static_cast<std::size_t>(k) < choices.size() ? static_cast<std::size_t>(k) : 0;
  return caption + ": " + choices[i];
}

namespace {
// Index 0 means the preference is off and 1 on, so the wording for off comes first.
SettingsRow onOff(std::string caption, PlayPreference p, std::string off = "off", std::string on = "on") {
  return {std::move(caption), {std::move(off), std::move(on)}, [p] { return PlayPreferences::on(p) ? 1 : 0; },
          [p](int k) { PlayPreferences::set(p, k != 0); }};
}
}  // namespace

const std::vector<SettingsRow>& settingsRows() {
  static const std::vector<SettingsRow> rows = {
      onOff("a tap turns", PlayPreference::AnticlockwiseTaps, "clockwise", "anticlockwise"),
      onOff("quick taps", PlayPreference::QuickTaps),
      onOff("haptics", PlayPreference::Haptics),
      onOff("timer", PlayPreference::Timer),
      // Choices in their stored order: the first is a fresh install's.
      {"theme",
       {"light", "dark", "follow the device"},
       [] { return static_cast<int>(LookPreferences::theme()); },
       [](int k) { LookPreferences::setTheme(static_cast<ThemeChoice>(k)); }},
      {"high contrast",
       {"off", "on"},
       [] { return LookPreferences::highContrast() ? 1 : 0; },
       [](int k) { LookPreferences::setHighContrast(k != 0); }},
      {"reduced motion",
       {"follow the device", "on", "off"},
       [] { return static_cast<int>(LookPreferences::motion()); },
       [](int k) {
         LookPreferences::setMotion(static_cast<MotionChoice>(k));
         // Takes no argument, so the new choice is stored before this call.
         applyMotionSetting();
       }},
  };
  return rows;
}

}  // namespace bm

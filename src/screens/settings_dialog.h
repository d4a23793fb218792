#pragma once
// The menu's settings dialog: one row per way of playing (which way a tap turns, quick
// taps, haptics); a tap on a row switches it and stores it at once. Opened by the menu's
// gear button, closed by its close button or the back key.
#include <array>
#include <string>

#include "engine/scene.h"
#include "state/play_preferences.h"

namespace bm {

struct SettingsDialog {
  // The rows, top to bottom: the dialog is laid out from this table.
  static constexpr std::array kRows = {PlayPreference::AnticlockwiseTaps, PlayPreference::QuickTaps,
                                       PlayPreference::Haptics, PlayPreference::Timer};
  static constexpr std::size_t kRowCount = kRows.size();
  SceneObject* root = nullptr;                 // "settingsDialog", inactive until opened
  std::array<SceneObject*, kRowCount> rows{};    // "settingsRow0" ... , in kRows' order
  std::array<SceneObject*, kRowCount> labels{};  // "settingsRow0Label" ..., over the rows
  SceneObject* closeBt = nullptr;              // "settingsCloseBt"

  // The row's text for a setting's state: "a tap turns: clockwise", "quick taps: off", ...
  static std::string rowText(PlayPreference p, bool on);

  // The row's index of a button; kRowCount for any other object.
  std::size_t rowOf(const SceneObject* button) const;
  bool isOpen() const { return root && root->activeSelf(); }
  void open();  // shows the stored states
  void close();
  void toggle(std::size_t row);  // switches, stores and shows it
};

// Built from `baseOrder` up (dim sheet, panel, contents), centred on the camera.
SettingsDialog makeSettingsDialog(Scene& scene, int baseOrder);

}  // namespace bm

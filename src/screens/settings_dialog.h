#pragma once
// The menu's settings dialog: one row per setting (settingsRows(): how taps play, the look,
// motion); a tap on a row steps it to its next choice and stores it at once. Opened by the
// menu's gear button, closed by its close button or the back key.
#include <string>
#include <vector>

#include "engine/scene.h"
#include "screens/settings_rows.h"

namespace bm {

struct SettingsDialog {
  SceneObject* root = nullptr;          // "settingsDialog", inactive until opened
  std::vector<SceneObject*> rows;       // "settingsRow0" ... , in settingsRows()' order
  std::vector<SceneObject*> labels;     // "settingsRow0Label" ..., over the rows
  SceneObject* closeBt = nullptr;       // "settingsCloseBt"

  bool isOpen() const { return root && root->activeSelf(); }
  bool holds(const SceneObject* o) const;  // one of its buttons
  void open();  // shows the stored choices
  void close();
  void step(std::size_t row);  // the next choice, stored and shown
};

// Built from `baseOrder` up (dim sheet, panel, contents), centred on the camera; as tall as
// its rows need (seven fit the design area's height with room to spare).
SettingsDialog makeSettingsDialog(Scene& scene, int baseOrder);

}  // namespace bm

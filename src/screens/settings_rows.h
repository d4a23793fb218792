#pragma once
// The settings dialog's rows, one entry each, in the order they show: a caption, the choices
// a tap steps through, and how the choice is read and stored. A row's text is
// "caption: choice" ("a tap turns: clockwise", "theme: dark").
#include <functional>
#include <string>
#include <vector>

namespace bm {

struct SettingsRow {
  std::string caption;
  std::vector<std::string> choices;  // a tap shows the next one, and after the last the first
  std::function<int()> get;          // the index of the stored choice
  std::function<void(int)> set;      // stores it and puts it to work
  std::string text() const;          // "caption: choice" for the stored choice
};

const std::vector<SettingsRow>& settingsRows();

}  // namespace bm

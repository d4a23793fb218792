#pragma once
// What a screen reader may read and do on the screen shown: the screen's controller
// describes its items (buttons, dialogs, the board's cells) from its own state, and a
// backend mirrors them (the browser into its DOM; the headless driver into a line of JSON).
// Announcements are what the screen says once (a turn, a solved level, a hint's reason).
#include <string>
#include <vector>

namespace bm {

class Scene;

struct AccessibleItem {
  std::string name;    // the scene object's name; a board cell's is "cell I J" (model row, column)
  std::string role;    // "button", "dialog" (label: its text), "text" or "gridcell"
  std::string label;   // what is read out ("Play", "Row 2, column 3: corner, opens up and right, joined")
  std::string dialog;  // the dialog a button belongs to; empty for the screen's own
  float x = 0, y = 0, w = 0, h = 0;  // screen pixels, the box's top left and size
  int row = -1, col = -1;            // a cell's place, counted from the top left as shown
  friend bool operator==(const AccessibleItem&, const AccessibleItem&) = default;
};

struct AccessibleView {
  std::string screen;  // the screen's title ("Menu", "Level 1")
  int rows = 0, cols = 0;  // the board's grid; 0 when there is none
  std::vector<AccessibleItem> items;
  std::vector<std::string> said;  // announcements since the last description
  friend bool operator==(const AccessibleView&, const AccessibleView&) = default;
};

enum class AccessAction { Focus, Turn, TurnBack, Lock };

class AccessibleScreen {
 public:
  virtual ~AccessibleScreen() = default;
  // Fills `view` afresh and hands over the announcements made since the last call.
  virtual void describe(AccessibleView& view) = 0;
  // An action on an item that is not a plain press (the board's cells); false when refused.
  virtual bool act(const std::string& name, AccessAction action) {
    (void)name;
    (void)action;
    return false;
  }
  // Whether announcements wait for the next describe (a backend that describes only now and
  // then describes at once when they do).
  virtual bool hasAnnouncements() const { return false; }
};

// The controller of `scene` that describes it; null for a scene without one.
AccessibleScreen* accessibleScreenOf(const Scene& scene);

class Engine;
// Fills `view` from the screen shown (handing over its announcements); false when no
// screen is shown or it has no description.
bool describeShownScreen(Engine& engine, AccessibleView& view);

}  // namespace bm

#pragma once
// The pieces every screen's accessible description is made of: its buttons (what a tap
// can reach now, as the focus ring sees them), its open dialog, and the words for a board
// cell and for a turn. One wording for the whole game, so a screen reader hears one voice.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/accessible.h"
#include "engine/scene_object.h"
#include "puzzle/game_model.h"

namespace bm {

class Engine;
class PressFeedback;

// A readable name from an object's ("fbShareBt" reads "Fb share"): for the buttons a
// screen does not name itself.
std::string labelFromName(std::string_view name);

// The object's box on the screen, from its collider (or its scale where it has none).
AccessibleItem itemOf(const Engine& engine, const SceneObject& obj, std::string role, std::string label);

struct OpenDialog {
  const SceneObject* dialog;  // skipped unless active
  std::string text;
};

// The buttons a tap can reach now, labelled by `label` (empty: from the name), and the
// first open dialog of `dialogs`, which holds them while it is open (its buttons are then the
// only ones in reach).
void describeButtons(const Engine& engine, const PressFeedback& press, AccessibleView& view,
                     const std::function<std::string(const SceneObject&)>& label,
                     const std::vector<OpenDialog>& dialogs = {});

// "up and right", "up, right and down"; directions as the tile table numbers them.
std::string opensText(const std::vector<int>& directions);
// "corner, opens up and right, joined", with ", locked" for a locked tile; "empty" for none.
std::string tileText(const TileModel* tile, bool locked);
// "Row 2, column 3: ..." for model cell (i, j): rows counted from the top as shown.
std::string cellLabel(const GameModel& model, int i, int j, bool locked);
// After a turn: "turned; now opens right and down; 3 of 7 ends reached".
std::string turnText(const GameModel& model, int i, int j, std::string_view verb);

// "Solved in 14 moves, par 12, 2 stars"; a board without a par: "Solved in 14 moves".
std::string solvedText(int moves, std::optional<int> par, int stars);

}  // namespace bm

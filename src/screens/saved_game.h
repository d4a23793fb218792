#pragma once
// What the main menu loads from the store and the level files at every start.
#include <array>
#include <string>

namespace bm {

class Engine;

// Progress, the six settings and the invite bookkeeping, in the menu's order.
void loadSavedState();
// The same over the defaults, as at the game's start: a key the store no longer holds (an
// import undone) gives the default back instead of leaving what was loaded before.
void reloadSavedState();
// The texts of 5x5.txt ... 9x9.txt from the levels folder (a missing file gives an empty text).
std::array<std::string, 5> readLevelLists(const std::string& levelsDir);
// Reads the level lists again when the menu found none of them: the browser brings them with
// its second package, after the menu has started, and every other screen waits for that.
void readLevelListsIfMissing();

// Loads the first scene. A run that starts on another screen than the menu (--start-scene)
// first loads what the menu would have loaded, and its first screen brings the sound
// player, which otherwise lives on the menu.
void startGame(Engine& engine, int startScene);

}  // namespace bm

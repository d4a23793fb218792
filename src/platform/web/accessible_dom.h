#pragma once
// The browser's accessible layer (accessible_layer.js): after each pass of the game the
// screen's description goes to the page's DOM when it changed, and what the screen said to
// its live region (`settled`: the game runs no next pass until woken). The layer's actions come back here: a button is pressed as a tap on it, a
// cell's action goes to the screen, other keys go to the game as key presses.
namespace bm {

class SdlGame;

void mirrorAccessible(SdlGame& game, bool settled);

}  // namespace bm

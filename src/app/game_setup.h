#pragma once
// The game every target runs: its five scenes by build index, and the start that loads
// what the menu would have loaded when a run begins on another screen.
#include "engine/game_setup.h"

namespace bm {

GameSetup brindlemoorGame();

}  // namespace bm

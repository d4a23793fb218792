/*
 * Pairs the scene registration with the start function in one GameSetup.
 */
#include "app/game_setup.h"

#include "screens/saved_game.h"
#include "screens/scenes.h"

namespace bm {

GameSetup brindlemoorGame() { return GameSetup(registerScenes, startGame); }

}  // namespace bm

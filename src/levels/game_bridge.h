#pragma once
// Where the generator meets the game's own puzzle code: boards read through the game's
// parser, solutions checked with the game's flow scan and quarter turns.
#include <optional>
#include <string_view>
#include <vector>

#include "levels/level_board.h"
#include "puzzle/game_model.h"

namespace bm::levelgen {

// The generator's board of a game model; none when a cell has no tile.
std::optional<Board> boardFromModel(const GameModel& model);

// Parses a level string with the game's parser.
std::optional<GameModel> modelFromLevelString(std::string_view level);

// Does the game's flow scan find the board solved as it stands?
bool gameSeesSolved(GameModel model);

// Turns each tile of the loaded board with the game's quarter turn until it faces dirs,
// then asks the game's flow scan. Returns the turns made, or none if the game does not
// find the board solved.
std::optional<int> confirmSolution(GameModel loaded, const std::vector<int>& dirs);

}  // namespace bm::levelgen

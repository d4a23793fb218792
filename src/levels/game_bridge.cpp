/*
 * Carries boards and solutions between the generator's Board and the game's GameModel. A level
 * string becomes a model, the model becomes a Board for the solver, and the directions found go
 * back to confirmSolution, which turns the game's own tiles and lets FlowScan judge the result. An
 * empty optional means the step failed.
 */
#include "levels/game_bridge.h"

#include "puzzle/flow_scan.h"
#include "puzzle/game_factory.h"

namespace bm::levelgen {

std::optional<Board> boardFromModel(const GameModel& model) {
  Board b;
  b.rows = model.row();
  b.cols = model.col();
  if (model.cellCount() != b.rows * b.cols) return std::nullopt;
  for (const auto& tile : model.tileModels()) {
    if (!tile) return std::nullopt;
    b.cells.push_back(cellFromCode(tile->type() * 100 + tile->status() * 10 + tile->direction()));
    Cell& c = b.cells.back();
    // Keep the parts even where a code could not round-trip them (negative codes).
    c.type = tile->type();
    c.status = tile->status();
    c.dir = tile->direction();
    c.kind = kindOf(c.type);
    c.shape = shapeOf(c.type);
  }
  return b;
}

std::optional<GameModel> modelFromLevelString(std::string_view level) {
  return GameFactory::initGameModelFromString(level);
}

bool gameSeesSolved(GameModel model) {
  FlowScan scan;
  scan.initGraphs(model);
  scan.scanGraph(model);
  return scan.solved();
}

std::optional<int> confirmSolution(GameModel loaded, const std::vector<int>& dirs) {
  if (static_cast<int>(dirs.size()) != loaded.cellCount()) return std::nullopt;
  int taps = 0;
  for (int c = 0; c < loaded.cellCount(); ++c) {
    auto& tile = loaded.tileModels()[static_cast<std::size_t>(c)];
    if (!tile) return std::nullopt;
    // A tile that never turns keeps its direction; the solution must agree.
    for (int guard = 0; tile->direction() != dirs[static_cast<std::size_t>(c)]; ++guard) {
      // A direction that rotate does not reach within 16 turns, such as one outside the tile's
      // cycle, ends in failure here instead of an endless loop.
      if (guard == 16) return std::nullopt;
      tile->rotate();
      ++taps;
    }
  }
  if (!gameSeesSolved(loaded)) return std::nullopt;
  return taps;
}

}  // namespace bm::levelgen

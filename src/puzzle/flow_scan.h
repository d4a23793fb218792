#pragma once
// Traces the flow breadth-first from the house tile over the board's joined
// openings and decides whether every end tile is reached. Pure: its two outside
// effects (a tile's status was set; the level is solved) go to a listener.
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/game_model.h"
#include "puzzle/tile_model.h"

namespace bm {

class FlowListener {
 public:
  virtual ~FlowListener() = default;
  virtual void tileStatusChanged(int i, int j) = 0;  // redraw that tile
  virtual void levelSolved() = 0;
};

// Which cells the flow reached, row-major [row, col].
class Trace {
 public:
  Trace() = default;
  Trace(std::int32_t row, std::int32_t col) { reset(row, col); }
  void reset(std::int32_t row, std::int32_t col);
  std::int32_t row() const { return row_; }
  std::int32_t col() const { return col_; }
  // False off the board.
  bool reached(std::int32_t i, std::int32_t j) const;
  void mark(std::int32_t i, std::int32_t j);

 private:
  std::int32_t row_ = 0;
  std::int32_t col_ = 0;
  std::vector<std::uint8_t> cells_;
};

class FlowScan {
 public:
  // One node per cell, at its cell index.
  std::vector<Node> nodes;
  // Directed opening matrix, n x n row-major: [p * n + q] is 1 when cell p's
  // tile opens toward cell q (q on the board).
  std::vector<std::uint8_t> graphBoard;
  // The source of the flow: the last house tile in row-major order.
  std::optional<Node> houseNode;

  void setListener(FlowListener* listener) { listener_ = listener; }

  // Clears the status of pipe and end tiles and rebuilds the graph.
  void initGraphs(GameModel& model);
  // Walks the graph of the last initGraphs from the house, sets status 1 on
  // every reached tile but the house, then runs the completion test. A board
  // without a house reaches nothing.
  const Trace& scanGraph(GameModel& model);
  // True when no end tile is left unreached.
  static bool isPassLevel(const Trace& trace, const GameModel& model);

  const Trace& trace() const { return trace_; }
  bool solved() const { return solved_; }

  bool opens(std::int32_t p, std::int32_t q) const {
    return graphBoard[static_cast<std::size_t>(p) * nodes.size() + static_cast<std::size_t>(q)] != 0;
  }

 private:
  FlowListener* listener_ = nullptr;
  Trace trace_;
  bool solved_ = false;
  std::vector<std::int32_t> queue_;
};

}  // namespace bm

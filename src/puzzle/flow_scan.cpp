/*
 * Builds a directed graph of which cell opens toward which, then walks it breadth-first from the
 * house and records the cells the flow reaches. initGraphs must run again after a tile turns,
 * because scanGraph follows the stored openings and never reads a tile's direction. Both report
 * status changes to the listener if one is set, and scanGraph ends with the completion test on its
 * own trace.
 */
#include "puzzle/flow_scan.h"

#include <algorithm>

namespace bm {

void Trace::reset(std::int32_t row, std::int32_t col) {
  // A negative size becomes 0, so the product below cannot wrap to a huge size_t, and reached()
  // then answers false everywhere.
  row_ = std::max(row, 0);
  col_ = std::max(col, 0);
  cells_.assign(static_cast<std::size_t>(row_) * static_cast<std::size_t>(col_), 0);
}

bool Trace::reached(std::int32_t i, std::int32_t j) const {
  if (i < 0 || j < 0 || i >= row_ || j >= col_) return false;
  return cells_[static_cast<std::size_t>(i * col_ + j)] != 0;
}

void Trace::mark(std::int32_t i, std::int32_t j) {
  if (i < 0 || j < 0 || i >= row_ || j >= col_) return;
  cells_[static_cast<std::size_t>(i * col_ + j)] = 1;
}

void FlowScan::initGraphs(GameModel& model) {
  const std::int32_t row = model.row(), col = model.col();
  const std::int32_t n = model.cellCount();
  nodes.resize(static_cast<std::size_t>(n));
  // A 5 x 5 board has 25 cells and so 625 entries. All are zeroed, or openings from before a turn
  // would remain.
  graphBoard.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  houseNode.reset();

  for (std::int32_t i = 0; i < row; ++i) {
    for (std::int32_t j = 0; j < col; ++j) {
      const std::int32_t p = i * col + j;
      nodes[static_cast<std::size_t>(p)] = Node(i, j, p);
      TileModel* t = model.tile(i, j);
      if (t && t->type() > HOUSE_CROSS) {
        t->setStatus(0);
        if (listener_) listener_->tileStatusChanged(i, j);
      }
    }
  }

  for (std::int32_t p = 0; p < n; ++p) {
    const Node& node = nodes[static_cast<std::size_t>(p)];
    const TileModel* t = model.tile(node.i, node.j);
    if (!t) continue;
    if (isHouseType(t->type())) houseNode = node;
    // The cell's position, not the tile's own i/j, decides where it opens.
    const Openings o = openingsOf(t->type(), t->direction());
    for (std::int32_t k = 0; k < o.count; ++k) {
      const auto d = static_cast<std::size_t>(o.dirs[static_cast<std::size_t>(k)]);
      const std::int32_t a = node.i + DIRECTION_DI[d], b = node.j + DIRECTION_DJ[d];
      if (a < 0 || b < 0 || a >= row || b >= col) continue;
      // With 5 columns, cell (1, 2) is p = 7; if it opens right, entry 7 * 25 + 8 = 183 is set.
      // The way back, from 8 to 7, is set only by the neighbour's own openings.
      graphBoard[static_cast<std::size_t>(p) * static_cast<std::size_t>(n) + static_cast<std::size_t>(a * col + b)] = 1;
    }
  }
}

const Trace& FlowScan::scanGraph(GameModel& model) {
  const std::int32_t row = model.row(), col = model.col();
  trace_.reset(row, col);
  queue_.clear();

  // A graph from another board (or none yet) joins nothing.
  const bool graphFits = static_cast<std::int32_t>(nodes.size()) == model.cellCount() &&
                         model.cellCount() == row * col;
  if (graphFits && houseNode && model.onBoard(houseNode->i, houseNode->j)) {
    queue_.push_back(houseNode->graphIndex);
    trace_.mark(houseNode->i, houseNode->j);
  }

  // Nothing is popped: head moves along while the loop appends. Cells are marked when queued, so
  // none enters twice and the walk ends.
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const Node& p = nodes[static_cast<std::size_t>(queue_[head])];
    for (std::size_t d = 0; d < 4; ++d) {
      const std::int32_t a = p.i + DIRECTION_DI[d], b = p.j + DIRECTION_DJ[d];
      if (a < 0 || b < 0 || a >= row || b >= col) continue;
      if (trace_.reached(a, b)) continue;
      const std::int32_t q = a * col + b;
      // A join needs both tiles to open toward each other; a pipe pointing at a closed side stops
      // the flow.
      if (!opens(p.graphIndex, q) || !opens(q, p.graphIndex)) continue;
      queue_.push_back(q);
      trace_.mark(a, b);
      if (TileModel* t = model.tile(a, b)) t->setStatus(1);
      if (listener_) listener_->tileStatusChanged(a, b);
    }
  }

  solved_ = isPassLevel(trace_, model);
  // Sent after each scan that passes, so scanning a solved board again reports it again.
  if (solved_ && listener_) listener_->levelSolved();
  return trace_;
}

bool FlowScan::isPassLevel(const Trace& trace, const GameModel& model) {
  // A board without end tiles passes, even when nothing was reached.
  for (std::int32_t i = 0; i < model.row(); ++i)
    for (std::int32_t j = 0; j < model.col(); ++j) {
      const TileModel* t = model.tile(i, j);
      if (t && t->type() == END_TILE && !trace.reached(i, j)) return false;
    }
  return true;
}

}  // namespace bm

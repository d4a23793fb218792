#pragma once
// Exhaustive solution count by tracing the flow, for any board (slow on large boards):
// orientations are chosen only for tiles the flow touches; untouched tiles multiply.
#include <vector>

#include "levels/level_board.h"
#include "levels/search_deadline.h"

namespace bm::levelgen {

struct FlowSearchResult {
  int count = 0;  // 0, 1, 2 (two or more), -1 when the node or time budget ran out
  std::vector<int> dirs;
  long nodes = 0;
};

FlowSearchResult countByFlowSearch(const Board& b, long nodeBudget, SearchTime timeBudget = kNoTimeLimit);

}  // namespace bm::levelgen

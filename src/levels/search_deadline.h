#pragma once
// A wall-clock limit for a search, beside its node budget: a node's cost grows with the
// board, so on a large hand-made board a node budget alone still stalls the screen that
// waits for it. Looked at every 16 nodes: a clock read costs far less than 16 nodes.
#include <chrono>

namespace bm::levelgen {

using SearchTime = std::chrono::microseconds;
inline constexpr SearchTime kNoTimeLimit = SearchTime::max();

class SearchDeadline {
 public:
  explicit SearchDeadline(SearchTime budget)
      : until_(budget == kNoTimeLimit ? Clock::time_point::max() : Clock::now() + budget) {}
  bool passed(long nodes) const {
    return (nodes & 15) == 0 && until_ != Clock::time_point::max() && Clock::now() > until_;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point until_;
};

}  // namespace bm::levelgen

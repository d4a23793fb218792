/*
 * Numbers each turn, so that callbacks handed out for an earlier one find a newer number and do
 * nothing.
 */
#include "screens/turn_in_flight.h"

namespace bm {

std::pair<TurnInFlight::Step, TurnInFlight::Done> TurnInFlight::wrap(Step step, Done done) {
  const std::uint64_t mine = ++generation_;
  running_ = true;
  step_ = std::move(step);
  done_ = std::move(done);
  return {[this, mine](float t) {
            if (mine == generation_) step_(t);
          },
          [this, mine] {
            if (mine != generation_) return;
            running_ = false;
            // Moved out first: the end may start the next turn.
            Done end = std::move(done_);
            if (end) end();
          }};
}

void TurnInFlight::finishNow() {
  if (!running_) return;
  // Raised before the last step and the end, so the tween's own callbacks no longer match and the
  // end runs once.
  ++generation_;
  running_ = false;
  if (step_) step_(1.0f);
  Done end = std::move(done_);
  if (end) end();
}

}  // namespace bm

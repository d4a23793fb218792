#pragma once
// A tile's turn animation that a quick tap may end at once (the quick-taps setting, on the
// game screen and in the tutorial). The tween's step and end go through wrap(); finishNow()
// takes the last step and runs the end (the flow scan) itself, and the superseded tween
// then does nothing more.
#include <cstdint>
#include <functional>
#include <utility>

namespace bm {

class TurnInFlight {
 public:
  using Step = std::function<void(float)>;
  using Done = std::function<void()>;

  // Starts a turn: returns the step and end to hand to the tween.
  std::pair<Step, Done> wrap(Step step, Done done);
  bool running() const { return running_; }
  // Ends the running turn as its tween would have; nothing when none runs.
  void finishNow();

 private:
  std::uint64_t generation_ = 0;
  bool running_ = false;
  Step step_;
  Done done_;
};

}  // namespace bm

#pragma once
// The time spent on a level: the game clock's steps while it runs, none while the game is
// out of sight (the gap until it is back is never counted) or while it is held (a dialog
// open, the level solved).
namespace bm {

class LevelTimer {
 public:
  // Each frame: the game clock, and whether the time runs now.
  void tick(double now, bool running) {
    if (hidden_) return;
    if (last_ >= 0 && running && now > last_) seconds_ += now - last_;
    last_ = now;
  }
  void hide() {
    hidden_ = true;
    last_ = -1;
  }
  void show() { hidden_ = false; }  // the next tick only takes the clock
  double seconds() const { return seconds_; }
  void resumeFrom(double seconds) { seconds_ = seconds; }  // a level left in progress and opened again

 private:
  double seconds_ = 0;
  double last_ = -1;
  bool hidden_ = false;
};

}  // namespace bm

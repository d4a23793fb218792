#pragma once
// Counts work under way on other threads (transfers, bundle reads), so a deterministic
// run can wait, between frames, until all of it has ended.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace bm {

class WorkInFlight {
 public:
  void begin() {
    std::lock_guard lock(mutex_);
    ++count_;
  }
  void end() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0) idle_.notify_all();
  }
  // Blocks until nothing is under way, at most `limit`; true when nothing is.
  bool waitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return count_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  int count_ = 0;
};

// Counts as under way from now until the last copy of the handle is gone: a callback that
// carries it keeps its work counted until the callback itself has been destroyed.
inline std::shared_ptr<void> countInFlight(WorkInFlight* w) {
  if (!w) return nullptr;
  w->begin();
  return std::shared_ptr<void>(nullptr, [w](void*) { w->end(); });
}

}  // namespace bm

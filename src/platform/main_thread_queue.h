#pragma once
// Callbacks from other threads (network, SDK stand-ins) wait here until the
// engine runs them on the main thread, between frames.
#include <functional>
#include <mutex>
#include <vector>

namespace bm {

class MainThreadQueue {
 public:
  void post(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      pending_.push_back(std::move(fn));
    }
    if (wake_) wake_();
  }
  // Called after every post, on the posting thread: a loop asleep until input wakes up to
  // run the callback. Set it before any other thread posts.
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Runs what was posted before the call; callbacks posted meanwhile wait for the next drain.
  void drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wake_;
};

}  // namespace bm

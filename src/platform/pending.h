#pragma once
// The outcome of work that ends on another thread. A frame task waits for it
// with until([p] { return p->done(); }), so the game never blocks on it.
#include <atomic>
#include <memory>
#include <utility>

namespace bm {

template <class T>
class Pending {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Only once done() is true; the value no longer changes then.
  T& result() { return value_; }
  const T& result() const { return value_; }
  // Called once, by whoever does the work.
  void finish(T value) {
    value_ = std::move(value);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  T value_{};
};

template <class T>
using PendingPtr = std::shared_ptr<Pending<T>>;

}  // namespace bm

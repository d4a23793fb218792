#pragma once
// Frame tasks: C++20 coroutines whose waits are plain values.
//
//   Task spin(SceneObject* go, float overTime) {      // parameters by value
//     float start = go->scene().engine().now();
//     while (...) { ...; co_await nextFrame(); }
//     co_await seconds(0.25f);
//     co_await until([go] { return !go->activeSelf(); });
//     co_await endOfFrame();
//   }
//   scene.start(spin(go, 0.15f));
//
// Calling the coroutine runs its first step at once, up to its first wait.
// Never write a task as a capturing lambda: the captures die while it sleeps.
//
// When waits end (the engine checks them once per frame, in its task phase):
//   nextFrame()  in the first frame after the one it waited in;
//   seconds(s)   in the first later frame whose clock reads at least (clock at the wait) + s,
//                with a microsecond of slack for rounding: 0.15 s at 60 fps is 9 frames;
//   until(cond)  in the first later frame where cond() is true (cond runs once per frame);
//   endOfFrame() after the draw of the same frame (of the next one when it waited there).
// A task waiting between frames counts as having waited at the end of the last frame.
// A task started while tasks run gets its first resume in a later phase.
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace bm {

struct NextFrame {};
struct WaitSeconds { double seconds; };
// A condition tested once per frame. It holds the callable itself rather than a
// std::function: GCC 12 destroys the temporaries of a co_await expression twice,
// so everything in that expression must be trivially destructible. until()
// therefore only takes callables whose captures are pointers or plain values.
template <class F>
struct WaitUntil { F condition; };
struct EndOfFrame {};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds seconds(double s) { return {s}; }
template <class F>
WaitUntil<F> until(F condition) {
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only pointers or plain values in an until() condition");
  return {condition};
}
inline EndOfFrame endOfFrame() { return {}; }

class Task {
 public:
  enum class Wait { None, NextFrame, Seconds, Until, EndOfFrame };

  struct promise_type {
    Wait wait = Wait::None;
    double waitSeconds = 0;     // for Seconds: how long, counted from the moment of the wait
    std::function<bool()> condition;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) { wait = Wait::NextFrame; return {}; }
    std::suspend_always await_transform(WaitSeconds w) { wait = Wait::Seconds; waitSeconds = w.seconds; return {}; }
    template <class F>
    std::suspend_always await_transform(WaitUntil<F> w) { wait = Wait::Until; condition = w.condition; return {}; }
    std::suspend_always await_transform(EndOfFrame) { wait = Wait::EndOfFrame; return {}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }

 private:
  Handle handle_{};
};

}  // namespace bm

#pragma once
// The one screen that a process-wide flow may reach, with a serial number for each time a
// screen registers: an answer that arrives for a screen that has since been left finds
// nothing to touch.
#include <cstdint>

namespace bm {

template <class Screen>
class ScreenSlot {
 public:
  void attach(Screen& screen) {
    screen_ = &screen;
    id_ = next_++;
  }
  // False when `screen` is not the registered one (a newer screen took its place).
  bool detach(const Screen& screen) {
    if (screen_ != &screen) return false;
    screen_ = nullptr;
    id_ = 0;
    return true;
  }
  Screen* current() const { return screen_; }
  std::uint64_t id() const { return id_; }  // 0 while no screen is registered
  // The screen of that registration, or null once it has been left.
  Screen* of(std::uint64_t id) const { return (screen_ && id_ == id) ? screen_ : nullptr; }

 private:
  Screen* screen_ = nullptr;
  std::uint64_t id_ = 0;
  std::uint64_t next_ = 1;
};

}  // namespace bm

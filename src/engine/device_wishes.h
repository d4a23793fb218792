#pragma once
// What the device asks of every app's looks: a dark scheme and less motion (the browser's
// prefers-color-scheme and prefers-reduced-motion, followed as they change). The desktop and
// headless report nothing, so there the game's own settings alone decide.
#include <functional>
#include <utility>

namespace bm {

class DeviceWishes {
 public:
  static bool dark() { return dark_; }
  static bool reducedMotion() { return reducedMotion_; }
  static void setDark(bool on) { dark_ = on; changed(); }
  static void setReducedMotion(bool on) { reducedMotion_ = on; changed(); }
  // Called after every change: the game applies its settings against the new wishes.
  static void onChange(std::function<void()> f) { onChange_ = std::move(f); }

 private:
  static void changed() {
    if (onChange_) onChange_();
  }
  static inline bool dark_ = false, reducedMotion_ = false;
  static inline std::function<void()> onChange_;
};

}  // namespace bm

#pragma once
// The animation controller of a fade overlay: one boolean parameter. While it is
// false the overlay's sprite alpha runs from 1 down to exactly 0 (fade-in); once it
// is set true it runs up to exactly 1 (fade-out).
#include <string>

#include "engine/scene_object.h"

namespace bm {

class FadeAnimator : public ComponentOf<FadeAnimator> {
 public:
  FadeAnimator(std::string parameter, float fadeInSeconds = 0.35f, float fadeOutSeconds = 0.35f)
      : parameter_(std::move(parameter)), fadeIn_(fadeInSeconds), fadeOut_(fadeOutSeconds) {}
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const { return name == parameter_ && value_; }
  const std::string& parameter() const { return parameter_; }
  void update() override;
  bool animating() const override;

  // Reduced motion (the player's or the device's wish): every fade-out is a cut and every
  // fade-in lasts kReducedFadeSeconds, whatever the screen asked for. Off by default.
  static constexpr float kReducedFadeSeconds = 0.1f;
  static void setReducedMotion(bool on) { reducedMotion_ = on; }
  static bool reducedMotion() { return reducedMotion_; }

 private:
  std::string parameter_;
  float fadeIn_, fadeOut_;
  bool value_ = false;
  static inline bool reducedMotion_ = false;
};

}  // namespace bm

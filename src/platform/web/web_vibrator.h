#pragma once
// A light vibration through navigator.vibrate, where the browser and the device have it.
#include "platform/services.h"

namespace bm {

class WebVibrator : public Vibrator {
 public:
  void vibrate(int milliseconds) override;
};

}  // namespace bm

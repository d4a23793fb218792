/*
 * Passes a vibration on only when a vibrator exists and the haptics preference is on.
 */
#include "services/haptics.h"

#include "platform/services.h"
#include "state/play_preferences.h"

namespace bm::Haptics {

void pulse(int milliseconds) {
  if (Vibrator* v = services().vibrator; v && PlayPreferences::on(PlayPreference::Haptics)) v->vibrate(milliseconds);
}

}  // namespace bm::Haptics

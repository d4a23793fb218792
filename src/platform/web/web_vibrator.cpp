/*
 * Hands the duration to the browser unchanged; without navigator.vibrate the call does nothing.
 */
#include "platform/web/web_vibrator.h"

#include <emscripten.h>

namespace bm {

namespace {
EM_JS(void, bm_js_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
}  // namespace

void WebVibrator::vibrate(int milliseconds) { bm_js_vibrate(milliseconds); }

}  // namespace bm

#include "platform/web/rest_assets.h"

#include <emscripten.h>

#include "platform/web/page_loop.h"

namespace {

EM_JS(void, bm_js_rest_fetch, (), { Module.brindlemoorRest.fetch(); });
EM_JS(int, bm_js_rest_in, (), { return Module.brindlemoorRest.state() === "in" ? 1 : 0; });

}  // namespace

// The fetch has ended (in or failed): a still screen's loop wakes for the sound and the gate.
extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_rest_ended() { bm::wakePageLoop(); }

namespace bm {

void fetchRestAssets() { bm_js_rest_fetch(); }

bool restAssetsIn() { return bm_js_rest_in() != 0; }

}  // namespace bm

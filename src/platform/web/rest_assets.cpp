#include "platform/web/rest_assets.h"

#include <emscripten.h>

namespace {

EM_JS(void, bm_js_rest_fetch, (), { Module.brindlemoorRest.fetch(); });
EM_JS(int, bm_js_rest_in, (), { return Module.brindlemoorRest.state() === "in" ? 1 : 0; });

}  // namespace

namespace bm {

void fetchRestAssets() { bm_js_rest_fetch(); }

bool restAssetsIn() { return bm_js_rest_in() != 0; }

}  // namespace bm

/*
 * Turns the page script's answer, a text, into a RendererChoice; whenRendererKnown() parks one
 * callback that the script fires through an exported C function once the answer is in.
 */
#include "platform/web/renderer_choice.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/canvas_target.h"

namespace {

// early_renderer.js asks the browser while the code compiles; its answer, in the heap.
EM_JS(char*, bm_js_choose_renderer, (), {
  const text = Module.brindlemoorRenderer();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

void (*knownCallback)() = nullptr;

EM_JS(void, bm_js_when_renderer_known, (), {
  Module.brindlemoorRenderer.whenKnown(() => _bm_web_renderer_known());
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_renderer_known() {
  // Cleared before the call, so a second report from the script runs nothing and `ready` may
  // itself register a new callback.
  if (auto ready = knownCallback) {
    knownCallback = nullptr;
    ready();
  }
}

namespace bm {

void whenRendererKnown(void (*ready)()) {
  knownCallback = ready;
  bm_js_when_renderer_known();
}

RendererChoice chooseRenderer() {
  char* text = bm_js_choose_renderer();
  const std::string said = text ? text : "webgl";
  std::free(text);
  RendererChoice choice;
  choice.reason = "renderer: " + said;
  // Only the prefix counts: any text not starting with "canvas" keeps the default, OpenGL with no
  // target.
  if (said.rfind("canvas", 0) == 0) {
    choice.kind = RendererKind::Software;
    choice.target = std::make_unique<CanvasTarget>();
  }
  return choice;
}

}  // namespace bm

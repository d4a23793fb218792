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

}  // namespace

namespace bm {

RendererChoice chooseRenderer() {
  char* text = bm_js_choose_renderer();
  const std::string said = text ? text : "webgl";
  std::free(text);
  RendererChoice choice;
  choice.reason = "renderer: " + said;
  if (said.rfind("canvas", 0) == 0) {
    choice.kind = RendererKind::Software;
    choice.target = std::make_unique<CanvasTarget>();
  }
  return choice;
}

}  // namespace bm

#include "platform/web/renderer_choice.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/canvas_target.h"

namespace {

// "canvas ..." or "webgl ...", then why. A probe canvas of its own: the game's canvas keeps
// whichever context it first gets. A context that would be slow is refused outright
// (failIfMajorPerformanceCaveat); else its renderer's name tells a software rasteriser.
EM_JS(char*, bm_js_choose_renderer, (), {
  const answer = (text) => {
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  };
  const asked = new URLSearchParams(location.search).get("renderer");
  if (asked === "canvas" || asked === "webgl") return answer(asked + " as the address asks");
  const probe = document.createElement("canvas");
  const options = { failIfMajorPerformanceCaveat: true };
  let gl = null;
  try { gl = probe.getContext("webgl2", options) || probe.getContext("webgl", options); } catch (e) { gl = null; }
  if (!gl) return answer("canvas: the browser has no WebGL, or only a slow one");
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  const lose = gl.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();
  if (/swiftshader|llvmpipe|softpipe|software|basic render/i.test(name)) return answer("canvas: WebGL is software-rasterised (" + name + ")");
  return answer("webgl: WebGL runs on " + name);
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

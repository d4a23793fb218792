// Linked after emscripten's glue (--post-js): which way the page draws is asked of the browser
// while the code is still compiling, not when the game starts (the WebGL probe takes some 10 ms).
// renderer_choice.cpp reads the answer: "canvas ..." or "webgl ...", then why.
Module.brindlemoorRenderer = (() => {
  let said = null;
  // A probe canvas of its own: the game's canvas keeps whichever context it first gets. A context
  // that would be slow is refused outright (failIfMajorPerformanceCaveat); else its renderer's
  // name tells a software rasteriser.
  const probe = () => {
    const asked = new URLSearchParams(location.search).get("renderer");
    if (asked === "canvas" || asked === "webgl") return asked + " as the address asks";
    const canvas = document.createElement("canvas");
    const options = { failIfMajorPerformanceCaveat: true };
    let gl = null;
    try { gl = canvas.getContext("webgl2", options) || canvas.getContext("webgl", options); } catch (e) { gl = null; }
    if (!gl) return "canvas: the browser has no WebGL, or only a slow one";
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    if (/swiftshader|llvmpipe|softpipe|software|basic render/i.test(name)) return "canvas: WebGL is software-rasterised (" + name + ")";
    return "webgl: WebGL runs on " + name;
  };
  const choose = () => said || (said = probe());
  setTimeout(choose, 0);  // in a pause of the start, before the runtime is ready
  return choose;
})();

// Linked after emscripten's glue (--post-js): which way the page draws is asked of the browser
// while the code is still compiling, not when the game starts, and in a worker of its own: a
// WebGL context made for the question costs some 15 ms (55 at 4x throttling) of the thread
// it is made on, here the page's busiest stretch. renderer_choice.cpp reads the answer:
// "canvas ..." or "webgl ...", then why.
Module.brindlemoorRenderer = (() => {
  const options = { failIfMajorPerformanceCaveat: true };
  // A context that would be slow is refused outright (failIfMajorPerformanceCaveat); else its
  // renderer's name tells a software rasteriser.
  const verdict = (name) => /swiftshader|llvmpipe|softpipe|software|basic render/i.test(name)
    ? "canvas: WebGL is software-rasterised (" + name + ")" : "webgl: WebGL runs on " + name;
  const nameOf = (gl) => {
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return name;
  };
  const asked = new URLSearchParams(location.search).get("renderer");
  let said = asked === "canvas" || asked === "webgl" ? asked + " as the address asks" : null;
  // On the page's thread, with a probe canvas of its own (the game's canvas keeps whichever
  // context it first gets): where the worker could not tell.
  const probeHere = () => {
    const canvas = document.createElement("canvas");
    let gl = null;
    try { gl = canvas.getContext("webgl2", options) || canvas.getContext("webgl", options); } catch (e) { gl = null; }
    return gl ? verdict(nameOf(gl)) : "canvas: the browser has no WebGL, or only a slow one";
  };
  // The worker's answer counts only when it made a context: a browser may have WebGL on the page
  // and none in workers.
  let waiting = [];
  const settle = (answer) => {
    if (!waiting) return;
    if (said === null) said = answer;
    const callbacks = waiting;
    waiting = null;
    for (const f of callbacks) f();
  };
  if (said !== null) settle(said);
  else {
    try {
      // A string, not a function's text: the glue's minifier renames what a function refers to.
      const source = "let name = null;" +
        "try {" +
        "  const canvas = new OffscreenCanvas(1, 1), options = " + JSON.stringify(options) + ";" +
        "  const gl = canvas.getContext('webgl2', options) || canvas.getContext('webgl', options);" +
        "  if (gl) name = (" + String(nameOf) + ")(gl);" +
        "} catch (e) { name = null; }" +
        "postMessage(name);";
      const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      const worker = new Worker(url);
      const done = (answer) => {
        worker.terminate();
        URL.revokeObjectURL(url);
        settle(answer);
      };
      worker.onmessage = (e) => done(typeof e.data === "string" ? verdict(e.data) : null);
      worker.onerror = (e) => { e.preventDefault(); done(null); };
      setTimeout(() => { if (waiting) done(null); }, 1000);  // a worker that does not answer
    } catch (e) {
      settle(null);
    }
  }
  const choose = () => said || (said = probeHere());
  // Calls `ready` once the worker has answered (or could not).
  choose.whenKnown = (ready) => { if (waiting) waiting.push(ready); else ready(); };
  return choose;
})();

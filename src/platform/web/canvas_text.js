// Linked after emscripten's glue (--post-js): the game's text drawn by the browser
// (canvas_text_raster.cpp), so the page's code carries no font engine. The data package's two
// fonts are registered with the page as one family at main, and the first screen waits for them;
// one that does not load leaves the browser's own sans-serif in its place.
Module.brindlemoorText = (() => {
  const family = "BrindlemoorSans";
  const files = [{ file: "DejaVuSans.woff2", weight: "normal" }, { file: "DejaVuSans-Bold.woff2", weight: "bold" }];
  let loading = 0;
  let metrics = [null, null];  // per face: ascent and line height in ems
  let canvas = null, context = null;
  const font = (px, bold) => (bold ? "bold " : "") + px + "px " + family + ", sans-serif";
  const load = (dir) => {
    if (typeof FontFace !== "function" || !document.fonts) return;
    // (No destructuring in the loop's head: emcc's minifier drops it.)
    for (const f of files) {
      const file = f.file, weight = f.weight;
      try {
        const face = new FontFace(family, FS.readFile(dir + "/" + file), { weight });
        document.fonts.add(face);
        ++loading;
        face.load()
          .catch((e) => console.log("text: font " + file + " does not load (" + e + "); the browser's sans-serif stands in"))
          .finally(() => { --loading; metrics = [null, null]; });
      } catch (e) {
        console.log("text: font " + file + " cannot be read (" + e + "); the browser's sans-serif stands in");
      }
    }
  };
  const draw2d = () => {
    if (!context) {
      canvas = document.createElement("canvas");  // a document's canvas sees the fonts added above
      canvas.width = canvas.height = 1;
      context = canvas.getContext("2d", { willReadFrequently: true });
    }
    return context;
  };
  // The face's ascent and ascent plus descent in ems, as the font's own metrics say (measured
  // large, so that any rounding of the browser's is lost).
  const em = (bold) => {
    if (!metrics[bold]) {
      const c = draw2d();
      const probe = 2048;
      c.font = font(probe, bold);
      const m = c.measureText("Hg");
      const ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : m.actualBoundingBoxAscent;
      const descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : m.actualBoundingBoxDescent;
      metrics[bold] = { ascent: ascent / probe, height: (ascent + descent) / probe };
    }
    return metrics[bold];
  };
  let drawn = { width: 0, height: 0 };
  // Draws `text` in white on the canvas, its baseline `ascent` below the top of a line `height`
  // pixels high; its width in pixels (the glyphs' advance, or their ink where that reaches beyond).
  const draw = (text, px, bold, height, ascent) => {
    const c = draw2d();
    c.font = font(px, bold);
    const m = c.measureText(text);
    const left = Math.max(0, Math.ceil(m.actualBoundingBoxLeft || 0));
    const width = left + Math.ceil(Math.max(m.width, m.actualBoundingBoxRight || 0));
    if (width <= 0 || height <= 0) return 0;
    if (canvas.width < width || canvas.height < height) {
      canvas.width = Math.max(canvas.width, width);
      canvas.height = Math.max(canvas.height, height);
      c.font = font(px, bold);  // a resized canvas forgets its state
    } else {
      c.clearRect(0, 0, width, height);
    }
    c.fillStyle = "#fff";
    c.textBaseline = "alphabetic";
    c.fillText(text, left, ascent);
    drawn = { width, height };
    return width;
  };
  // The last drawn line into the heap as ARGB8888, white, the canvas's alpha as coverage (its
  // colours are premultiplied, so only the alpha of white glyphs reads back exact).
  const copy = (pixels, pitch) => {
    const width = drawn.width, height = drawn.height;
    const alpha = context.getImageData(0, 0, width, height).data;
    for (let y = 0; y < height; ++y) {
      const row = new Uint32Array(HEAPU8.buffer, pixels + y * pitch, width);
      for (let x = 0, at = y * width * 4 + 3; x < width; ++x, at += 4) row[x] = 0x00ffffff | (alpha[at] << 24);
    }
  };
  return { load, loading: () => loading > 0, em, draw, copy };
})();

// Linked after emscripten's glue (--post-js): the large opaque pictures of the art decoded by
// the browser on its own threads, and drawn scaled into the game's heap when the renderer asks
// (browser_pictures.cpp). Opaque ones only, 8 bits a channel: a canvas keeps premultiplied
// pixels, which would round translucent ones, and eight bits.
Module.brindlemoorPictures = (() => {
  const bitmaps = new Map();
  let decoding = 0;
  const kLarge = 1 << 20;  // pixels: smaller ones decode quickly enough in the game
  // From the PNG's header and the chunks before its image data: large, opaque, 8 bits or fewer.
  const wanted = (bytes) => {
    if (bytes.length < 33) return false;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const width = view.getUint32(16), height = view.getUint32(20), depth = bytes[24], colour = bytes[25];
    if (width * height < kLarge || depth > 8 || colour === 4 || colour === 6) return false;
    for (let at = 8; at + 8 <= bytes.length;) {
      const type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
      if (type === "tRNS") return false;
      if (type === "IDAT") return true;
      at += 12 + view.getUint32(at);
    }
    return false;
  };
  const decode = (dir) => {
    if (typeof createImageBitmap !== "function") return;
    let names = [];
    try { names = FS.readdir(dir).filter((n) => n.endsWith(".png")); } catch (e) { return; }
    for (const name of names) {
      const path = dir + "/" + name;
      const bytes = FS.readFile(path);
      if (!wanted(bytes)) continue;
      ++decoding;
      createImageBitmap(new Blob([bytes], { type: "image/png" }), { colorSpaceConversion: "none", premultiplyAlpha: "none" })
        .then((bitmap) => bitmaps.set(path, bitmap))
        .catch((e) => console.log("picture " + path + " is decoded by the game: " + e))
        .finally(() => --decoding);
    }
  };
  // `placed`: [{path, x, y, w, h}], drawn in order (each must be decoded), then multiplied by
  // `tint` ([red, green, blue] bytes).
  const draw = (placed, tint, width, height, pixels, pitch) => {
    if (!placed.every((p) => bitmaps.has(p.path))) return false;
    const canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height)
                                                          : Object.assign(document.createElement("canvas"), { width, height });
    const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
    if (!context) return false;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "low";  // linear, as the game's own stretch
    for (const p of placed) context.drawImage(bitmaps.get(p.path), p.x, p.y, p.w, p.h);
    if (tint.some((c) => c !== 255)) {
      context.globalCompositeOperation = "multiply";
      context.fillStyle = "rgb(" + tint.join(",") + ")";
      context.fillRect(0, 0, width, height);
    }
    const data = context.getImageData(0, 0, width, height).data;
    if (pitch === width * 4) HEAPU8.set(data, pixels);
    else for (let row = 0; row < height; ++row) HEAPU8.set(data.subarray(row * width * 4, (row + 1) * width * 4), pixels + row * pitch);
    canvas.width = canvas.height = 0;  // its pixels go now, not at the next collection
    return true;
  };
  return { decode, decoding: () => decoding > 0, decoded: (path) => bitmaps.get(path) || null, draw };
})();

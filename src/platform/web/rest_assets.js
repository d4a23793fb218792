// Linked after emscripten's glue (--post-js): the second package (the art of the other screens,
// the sounds), fetched once the first screen stands and unpacked into the assets folder, each
// file keeping its bytes where the fetch put them. rest_assets.cpp asks for it and whether it
// is in; web_rest_package.py writes it. A failed fetch is tried again when next asked for.
Module.brindlemoorRest = (() => {
  let state = "none";  // "fetching", "in", "failed"
  let failedAt = -Infinity;
  const kRetryMs = 2000;  // after a failure: not a fetch a frame while the network is away
  const unpack = (buffer) => {
    const bytes = new Uint8Array(buffer);
    const length = new DataView(buffer).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    let at = 4 + length;
    for (const entry of index) {  // [path, size] (emscripten's minifier mangles a destructured for-of)
      const full = "/assets/" + entry[0], size = entry[1], slash = full.lastIndexOf("/");
      FS.mkdirTree(full.slice(0, slash));
      FS.createDataFile(full.slice(0, slash), full.slice(slash + 1), bytes.subarray(at, at + size), true, false, true);
      at += size;
    }
  };
  const fetchRest = () => {
    if (state === "fetching" || state === "in" || performance.now() - failedAt < kRetryMs) return;
    state = "fetching";
    fetch("brindlemoor-rest.data")
      .then((response) => {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.arrayBuffer();
      })
      .then((buffer) => { unpack(buffer); state = "in"; })
      .catch((e) => { console.log("assets: the second package did not come (" + e + "); asked again when needed"); state = "failed"; failedAt = performance.now(); })
      .finally(() => _bm_web_rest_ended());
  };
  return { fetch: fetchRest, state: () => state };
})();

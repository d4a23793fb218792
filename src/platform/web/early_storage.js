// Linked after emscripten's glue (--post-js): the page's stored data is read from IndexedDB
// while the game's code is still compiling, instead of after main has started. The game asks
// for each load by name (persistent_folder.cpp, indexeddb_preference_store.cpp) and gets the
// one already under way; nothing here decides what the game keeps.
Module.brindlemoorStorage = (() => {
  const folders = {};

  // A folder of the file system filled from IDBFS; resolves with the problem's text, or "".
  const folder = (name) => folders[name] || (folders[name] = new Promise((resolve) => {
    try {
      FS.mkdirTree(name);
      FS.mount(IDBFS, {}, name);
      FS.syncfs(true, (error) => resolve(error ? String(error) : ""));
    } catch (e) {
      resolve(String(e));
    }
  }));

  // The preferences' database and its one record: { db (null without IndexedDB), text (the
  // stored record or null), problem }.
  let prefsLoad = null;
  const prefs = () => prefsLoad || (prefsLoad = new Promise((resolve) => {
    const found = { db: null, text: null, problem: "" };
    const done = (problem) => { if (problem) found.problem = String(problem); resolve(found); };
    let request;
    try {
      request = indexedDB.open("brindlemoor", 1);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = () => request.result.createObjectStore("prefs");
    request.onerror = () => done(request.error);
    request.onsuccess = () => {
      found.db = request.result;
      try {
        const read = found.db.transaction("prefs", "readonly").objectStore("prefs").get("values");
        read.onsuccess = () => { found.text = typeof read.result === "string" ? read.result : null; done(); };
        read.onerror = () => done(read.error);
      } catch (e) {
        done(e);
      }
    };
  }));

  // The data folder the game names in web_main.cpp, and the preferences, from the start.
  folder("/data");
  prefs();
  return { folder, prefs };
})();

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

  // The preferences' database: one entry per key ("pref:" and the key), so a save writes only
  // what changed and two tabs each keep what they wrote; "values" is the one record of every
  // key that earlier versions kept, read once to be taken over. Resolves with { db (null
  // without IndexedDB), names and values (of at most kMaxKeys entries), more (there were
  // further entries), legacy (that record, undefined when there is none), failed (the database
  // opened and reading it went wrong), problem }.
  const kMaxKeys = 4096;
  let prefsLoad = null;
  const prefs = () => prefsLoad || (prefsLoad = new Promise((resolve) => {
    const found = { db: null, names: [], values: [], more: false, legacy: undefined, failed: false, problem: "" };
    let settled = false;
    const done = (problem, failed) => {
      if (settled) return;
      settled = true;
      if (problem) found.problem = String(problem);
      if (failed) found.failed = true;
      resolve(found);
    };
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
        const store = found.db.transaction("prefs", "readonly").objectStore("prefs");
        const range = IDBKeyRange.bound("pref:", "pref;", false, true);
        const names = store.getAllKeys(range, kMaxKeys + 1), values = store.getAll(range, kMaxKeys + 1);
        const legacy = store.get("values");
        let left = 3;
        const one = () => { if (--left === 0) done(); };
        names.onsuccess = () => {
          found.more = names.result.length > kMaxKeys;
          found.names = names.result.slice(0, kMaxKeys);
          one();
        };
        values.onsuccess = () => { found.values = values.result.slice(0, kMaxKeys); one(); };
        legacy.onsuccess = () => { found.legacy = legacy.result; one(); };
        for (const r of [names, values, legacy]) r.onerror = (e) => { e.preventDefault(); done(r.error, true); };
      } catch (e) {
        done(e, true);
      }
    };
  }));

  // The data folder the game names in web_main.cpp, and the preferences, from the start.
  folder("/data");
  prefs();
  return { folder, prefs };
})();

#include "platform/web/persistent_folder.h"

#include <emscripten.h>

namespace {
void (*readyCallback)() = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_folder_ready() {
  if (auto ready = readyCallback) {
    readyCallback = nullptr;
    ready();
  }
}

namespace {
// After the first load the IndexedDB connection stays open (IDBFS keeps it), so a save is
// one readwrite transaction issued at once, committed as soon as its puts are queued.
EM_JS(void, bm_js_load_folder, (const char* folderName), {
  const folder = UTF8ToString(folderName);
  const done = (error) => {
    if (error) console.log("storage: IndexedDB unavailable, progress is kept for this visit only (" + error + ")");
    Module.brindlemoorStored = Module.brindlemoorStored || {};
    Module.brindlemoorStored[folder] = new Set(FS.readdir(folder).filter((n) => n !== "." && n !== ".."));
    _bm_web_folder_ready();
  };
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
  if (!Module.brindlemoorPagehide) {
    Module.brindlemoorPagehide = true;
    addEventListener("pagehide", () => FS.syncfs(false, (e) => { if (e) console.log("storage: " + e); }));
  }
});

EM_JS(void, bm_js_save_files, (const char* folderName), {
  const folder = UTF8ToString(folderName);
  const mount = FS.lookupPath(folder).node.mount;
  const db = IDBFS.dbs[mount.mountpoint];
  if (!db) return;
  const stored = Module.brindlemoorStored[folder] || new Set();
  const present = new Set();
  try {
    const tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    const store = tx.objectStore(IDBFS.DB_STORE_NAME);
    const report = (e) => { if (e) console.log("storage: cannot save " + folder + ": " + e); };
    tx.onerror = (e) => { report(tx.error); e.preventDefault(); };
    for (const name of FS.readdir(folder)) {
      const path = folder + "/" + name;
      if (name === "." || name === ".." || !FS.isFile(FS.stat(path).mode)) continue;
      present.add(name);
      IDBFS.loadLocalEntry(path, (e, entry) => e ? report(e) : IDBFS.storeRemoteEntry(store, path, entry, report));
    }
    for (const name of stored)
      if (!present.has(name)) IDBFS.removeRemoteEntry(store, folder + "/" + name, report);
    Module.brindlemoorStored[folder] = present;
    if (tx.commit) tx.commit();
  } catch (e) {
    console.log("storage: cannot save " + folder + ": " + e);
  }
});
}  // namespace

namespace bm {

void loadPersistentFolder(const std::string& folder, void (*ready)()) {
  readyCallback = ready;
  bm_js_load_folder(folder.c_str());
}

void savePersistentFiles(const std::string& folder) { bm_js_save_files(folder.c_str()); }

}  // namespace bm

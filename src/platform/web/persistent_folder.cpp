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
EM_JS(void, bm_js_load_folder, (const char* folderName), {
  // early_storage.js began the load while the code compiled; a folder it did not name starts now.
  Module.brindlemoorStorage.folder(UTF8ToString(folderName)).then((problem) => {
    if (problem) console.log("storage: IndexedDB unavailable, downloads are kept for this visit only (" + problem + ")");
    _bm_web_folder_ready();
  });
  if (!Module.brindlemoorFolderSync) {
    Module.brindlemoorFolderSync = true;
    // The sync reads IndexedDB before it writes, so a page being unloaded is mostly gone before
    // it ends; a phone hides the page (switching apps or tabs, closing it from the switcher)
    // while it still runs, and there the write gets through.
    const sync = () => FS.syncfs(false, (e) => { if (e) console.log("storage: " + e); });
    addEventListener("pagehide", sync);
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") sync(); });
  }
});

}  // namespace

namespace bm {

void loadPersistentFolder(const std::string& folder, void (*ready)()) {
  readyCallback = ready;
  bm_js_load_folder(folder.c_str());
}

}  // namespace bm

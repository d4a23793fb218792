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
  const folder = UTF8ToString(folderName);
  const done = (error) => {
    if (error) console.log("storage: IndexedDB unavailable, downloads are kept for this visit only (" + error + ")");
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

}  // namespace

namespace bm {

void loadPersistentFolder(const std::string& folder, void (*ready)()) {
  readyCallback = ready;
  bm_js_load_folder(folder.c_str());
}

}  // namespace bm

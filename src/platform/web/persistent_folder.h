#pragma once
// A folder of the page's file system kept in the browser's IndexedDB (emscripten's IDBFS).
// The game's files live in memory; the folder's contents are read from IndexedDB once,
// before anything opens them, and written back when asked and when the page is hidden.
#include <string>

namespace bm {

// Mounts `folder` and fills it from IndexedDB, then calls `ready` (once, whether or not the
// browser keeps data: without IndexedDB the folder stays in memory and `ready` still runs).
void loadPersistentFolder(const std::string& folder, void (*ready)());

// Writes the files directly inside `folder` to IndexedDB at once: the write is handed to
// the browser before this returns, so a page closed right after keeps it. Files gone from
// the folder are removed there too. Everything else in the mount follows on pagehide.
void savePersistentFiles(const std::string& folder);

}  // namespace bm

#pragma once
// A folder of the page's file system kept in the browser's IndexedDB (emscripten's IDBFS).
// The game's files live in memory; the folder's contents are read from IndexedDB once,
// before anything opens them, and written back when the page is hidden (and, as far as the
// browser lets it finish, when the page is unloaded).
#include <string>

namespace bm {

// Mounts `folder` and fills it from IndexedDB, then calls `ready` (once, whether or not the
// browser keeps data: without IndexedDB the folder stays in memory and `ready` still runs).
void loadPersistentFolder(const std::string& folder, void (*ready)());

}  // namespace bm

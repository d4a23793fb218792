/*
 * Flushes the wrapped store first, so the files saved next already hold that flush.
 */
#include "platform/web/synced_preference_store.h"

#include "platform/web/persistent_folder.h"

namespace bm {

void SyncedPreferenceStore::flush() {
  inner_->flush();
  savePersistentFiles(folder_);
}

}  // namespace bm

#pragma once
// The libzip functions the bundle cache calls. On the desktop the library (and the
// compressors and crypto library it brings) is mapped on the first bundle read; a browser
// build links it.
#include <zip.h>

#include <string>

#include "platform/runtime_api.h"

namespace bm {

#define BM_ZIP_FUNCTIONS(X)                                                                       \
  X(zip_error_init) X(zip_error_fini) X(zip_error_strerror) X(zip_source_buffer_create)            \
  X(zip_source_free) X(zip_open_from_source) X(zip_discard) X(zip_strerror) X(zip_stat_init) X(zip_stat) \
  X(zip_fopen) X(zip_fread) X(zip_fclose) X(zip_file_strerror)

struct ZipApi {
  BM_ZIP_FUNCTIONS(BM_API_POINTER)
};

// Loads the library on the first call (from any thread; later calls return the same table).
// Null when it cannot be loaded, with the reason in `problem`.
const ZipApi* zipApi(std::string* problem = nullptr);

}  // namespace bm

/*
 * Makes zipApi() from the library's name and the function list.
 */
#include "platform/zip/zip_api.h"

#include "platform/posix/runtime_library.h"

namespace bm {
BM_RUNTIME_API(ZipApi, zipApi, "libzip.so.4", BM_ZIP_FUNCTIONS)
}  // namespace bm

#include "platform/zip/zip_api.h"

#ifdef __EMSCRIPTEN__
namespace bm {
const ZipApi* zipApi(std::string*) {
  static const ZipApi linked = [] {
    ZipApi api;
    BM_ZIP_FUNCTIONS(BM_API_LINKED)
    return api;
  }();
  return &linked;
}
}  // namespace bm
#else
#include "platform/posix/runtime_library.h"

namespace bm {
const ZipApi* zipApi(std::string* problem) {
  static const auto loaded = loadRuntimeApi<ZipApi>(
      "libzip.so.4", [](RuntimeLibrary& lib, ZipApi& api) { BM_ZIP_FUNCTIONS(BM_RUNTIME_BIND) });
  return loaded.get(problem);
}
}  // namespace bm
#endif

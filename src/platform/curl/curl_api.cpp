#include "platform/curl/curl_api.h"

#include "platform/posix/runtime_library.h"

namespace bm {

const CurlApi* curlApi(std::string* problem) {
  static const auto loaded = loadRuntimeApi<CurlApi>(
      "libcurl.so.4", [](RuntimeLibrary& lib, CurlApi& api) { BM_CURL_FUNCTIONS(BM_RUNTIME_BIND) });
  return loaded.get(problem);
}

}  // namespace bm

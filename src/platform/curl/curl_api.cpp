/*
 * Defines curlApi() for libcurl.so.4 from the BM_CURL_FUNCTIONS list.
 */
#include "platform/curl/curl_api.h"

#include "platform/posix/runtime_library.h"

namespace bm {
BM_RUNTIME_API(CurlApi, curlApi, "libcurl.so.4", BM_CURL_FUNCTIONS)
}  // namespace bm

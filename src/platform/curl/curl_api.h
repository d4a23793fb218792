#pragma once
// The libcurl functions the HTTP client calls. The library (and the ~30 it brings: TLS,
// Kerberos, LDAP, SSH) is mapped on the first transfer, which most runs never make.
// Calls go through pointers, so curl's checking macros for setopt and getinfo are not used.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

#include "platform/runtime_api.h"

namespace bm {

#define BM_CURL_FUNCTIONS(X)                                                                 \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform)           \
  X(curl_easy_getinfo) X(curl_easy_cleanup) X(curl_easy_strerror) X(curl_url) X(curl_url_set) \
  X(curl_url_get) X(curl_url_cleanup) X(curl_free)

struct CurlApi {
  BM_CURL_FUNCTIONS(BM_API_POINTER)
};

// Loads the library on the first call (from any thread; later calls return the same table).
// Null when it cannot be loaded, with the reason in `problem`.
const CurlApi* curlApi(std::string* problem = nullptr);

}  // namespace bm

#pragma once
// HttpClient on the browser's fetch API. The browser runs the transfers; their results come
// back on the main thread, between frames. The limits are kept as on the desktop: a
// connection or total timeout aborts the request, and a larger answer than allowed fails.
#include <map>

#include "platform/http_client.h"

namespace bm {

class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(HttpLimits limits = {});
  ~FetchHttpClient() override;  // aborts what is under way; each waiting callback hears an error
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void fetch(const std::string& url, Callback done) override;

  // The page's answer to request `id` (called from JavaScript only).
  void finished(int id, HttpResult result);

 private:
  HttpLimits limits_;
  int nextId_ = 1;
  std::map<int, Callback> waiting_;
};

}  // namespace bm

#pragma once
// HttpClient on the browser's fetch API. The browser runs the transfers; their results come
// back on the main thread, between frames. The limits are kept as on the desktop: a
// connection or total timeout aborts the request, and a larger answer than allowed fails (the
// body is read as a stream and the transfer stops at the limit); the address obeys the same
// transport rule as on the desktop. Redirects are refused: the browser follows them out of the
// page's sight, so each hop could not be judged as the desktop judges it.
#include <map>
#include <string>

#include "platform/http_client.h"

namespace bm {

class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(HttpLimits limits = {});
  ~FetchHttpClient() override;  // aborts what is under way; each waiting callback hears an error
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void fetch(const std::string& url, Callback done) override;

  // The answer to request `id`; finalUrl: the address it came from (empty when none was reached).
  void finished(int id, HttpResult result, const std::string& finalUrl = {});

 private:
  struct Pending {
    bool https;  // the first address used https: a redirect may not leave it
    Callback done;
  };
  HttpLimits limits_;
  int nextId_ = 1;
  std::map<int, Pending> waiting_;
};

}  // namespace bm

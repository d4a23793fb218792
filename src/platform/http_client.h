#pragma once
// HTTP GET of short texts and small files. Transfers run off the main thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/pending.h"

namespace bm {

struct HttpResult {
  std::optional<std::string> error;  // none on success (a 2xx answer)
  long status = 0;                   // the HTTP status, 0 when none was received
  std::string body;
};

struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 20000;            // the whole transfer
  std::size_t maxBodyBytes = 4u << 20;    // larger answers fail
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResult)>;
  virtual ~HttpClient() = default;
  // Starts a GET. `done` runs once, on a worker thread, when the transfer has ended;
  // if the client is destroyed first, it runs with an error.
  virtual void fetch(const std::string& url, Callback done) = 0;

  // Starts a GET whose result a frame task waits for.
  PendingPtr<HttpResult> get(const std::string& url);
};

}  // namespace bm

/*
 * Wraps the callback fetch in a shared Pending, which the callback keeps alive until it finishes.
 */
#include "platform/http_client.h"

#include <memory>

namespace bm {

PendingPtr<HttpResult> HttpClient::get(const std::string& url) {
  auto pending = std::make_shared<Pending<HttpResult>>();
  fetch(url, [pending](HttpResult r) { pending->finish(std::move(r)); });
  return pending;
}

}  // namespace bm

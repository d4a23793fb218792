/*
 * Runs HTTP fetches one after another on a single worker thread. fetch queues a job under mutex_,
 * run takes jobs in order, and transfer does the work, with the callback called on the worker.
 * stopping_ ties shutdown together: it turns new fetches away, aborts the running transfer through
 * onProgress, and makes queued jobs end with an error instead of being dropped. Redirects are
 * followed by hand so that each address is checked before curl connects to it.
 */
#include "platform/curl/curl_http_client.h"
#include "platform/log_text.h"

#include <chrono>
#include <mutex>

#include "platform/curl/curl_api.h"
#include "platform/posix/worker_thread.h"
#include "platform/server_address.h"
#include "platform/work_in_flight.h"

namespace bm {

namespace {

// What the curl callbacks reach through their user pointer. One instance serves all hops of a
// transfer.
struct Transfer {
  std::string body;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // An exact fit is allowed: with a limit of 100 and 90 bytes held, 10 more pass and 11 stop the
  // transfer. tooLarge records the reason, as curl itself just reports a write error.
  if (t.body.size() + n > t.maxBody) {
    t.tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  t.body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  // A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, so shutdown need not wait for
  // the time limit.
  return t.stopping->load() ? 1 : 0;
}

constexpr int kMaxRedirects = 5;

HttpResult shutDown() {
  HttpResult r;
  r.error = "the HTTP client has shut down";
  return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits, WorkInFlight* inFlight) : limits_(limits), inFlight_(inFlight) {
  worker_ = workerThread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between testing
    // its condition and going to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker answers the jobs still queued before it ends, so their callbacks run during this
  // wait.
  worker_.join();
}

void CurlHttpClient::fetch(const std::string& url, Callback done) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back({url, std::move(done), countInFlight(inFlight_)});
      wake_.notify_one();
      return;
    }
  }
  // Runs on the caller's thread, after the lock is released, so a callback that calls fetch again
  // does not deadlock.
  done(shutDown());
}

void CurlHttpClient::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping alone does not end the loop; the queue has to be empty too, so that each accepted
      // job gets its answer.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // curl (and the TLS library under it) starts with the first transfer, not with the game:
    // most runs never fetch anything before the first picture is up. Only workers call curl.
    static std::once_flag once;
    // The flag is static, so several clients share one initialisation.
    std::call_once(once, [] {
      if (const CurlApi* lib = curlApi()) lib->curl_global_init(CURL_GLOBAL_DEFAULT);
    });
    if (job.done) job.done(stopping_ ? shutDown() : transfer(job.url));
  }
}

// The address as curl reads it (so a redirect is judged on what curl would connect to).
static std::optional<ServerAddress> curlAddress(const CurlApi& lib, const std::string& url) {
  CURLU* u = lib.curl_url();
  if (!u) return std::nullopt;
  std::optional<ServerAddress> out;
  // Both start null, so the frees below do nothing for a part that was not obtained.
  char* scheme = nullptr;
  char* host = nullptr;
  // With no flags set, curl guesses no scheme, and an address without one yields no result.
  if (lib.curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      lib.curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      lib.curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    // Lower-cased the same way as the shared parser does it.
    out = parseServerAddress(std::string(scheme) + "://" + host);
  }
  lib.curl_free(scheme);
  lib.curl_free(host);
  lib.curl_url_cleanup(u);
  return out;
}

HttpResult CurlHttpClient::transfer(const std::string& firstUrl) {
  HttpResult result;
  std::string problem;
  const CurlApi* api = curlApi(&problem);
  if (!api) {
    result.error = "no HTTP: " + problem;
    return result;
  }
  const CurlApi& lib = *api;
  CURL* curl = lib.curl_easy_init();
  if (!curl) {
    result.error = "curl could not start a transfer";
    return result;
  }
  Transfer t;
  t.maxBody = limits_.maxBodyBytes;
  t.stopping = &stopping_;
  char errorText[CURL_ERROR_SIZE] = {};

  lib.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one address at a time, each decided by the transport rule.
  lib.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  // This stops a body whose announced size is too large; onData catches those that grow past the
  // limit unannounced.
  lib.curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  // Keeps curl from using signals for timeouts, which is unsuitable in a threaded program.
  lib.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brindlemoor/0.1");
  lib.curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  lib.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Without this curl does not call onProgress.
  lib.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

  // The time limit is for the whole transfer, redirects included.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.totalTimeoutMs);
  std::string url = firstUrl;
  bool afterHttps = false;
  CURLcode code = CURLE_OK;
  for (int hop = 0;; ++hop) {
    const auto address = curlAddress(lib, url);
    const auto refused = address ? refusedTransport(*address, afterHttps) : std::optional<std::string>("no usable host");
    if (refused) {
      result.error = (hop == 0 ? "refused the address " : "refused a redirect to ") + escapedForLog(url, kLoggedUrlBytes) +
                     ": " + *refused;
      break;
    }
    // Stays true once a hop has used https, so refusedTransport knows it for all later addresses.
    afterHttps = afterHttps || address->scheme == "https";
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Must end here, since curl reads a timeout of 0 as no limit. With 10000 ms in total and 4000
    // spent, the next hop gets 6000.
    if (left.count() <= 0) {
      result.error = "the transfer took longer than " + std::to_string(limits_.totalTimeoutMs) + " ms";
      break;
    }
    // Otherwise the text of a redirect page would precede the final answer.
    t.body.clear();
    errorText[0] = '\0';
    lib.curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    code = lib.curl_easy_perform(curl);
    result.status = 0;
    lib.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    char* next = nullptr;
    // A 3xx answer without a target, such as 304, also leaves the loop and is reported below as an
    // HTTP error.
    if (code != CURLE_OK || result.status < 300 || result.status >= 400 ||
        lib.curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
      break;
    // hop counts from 0, so five redirects are followed and a sixth is an error.
    if (hop == kMaxRedirects) {
      result.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
      break;
    }
    // The string belongs to the curl handle, so it is copied before the next request.
    url = next;
  }
  lib.curl_easy_cleanup(curl);

  if (result.error) {
    // refused or out of time before the next address
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "the HTTP client has shut down";
  } else if (code != CURLE_OK) {
    result.error = errorText[0] ? std::string(errorText) : std::string(lib.curl_easy_strerror(code));
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "HTTP " + std::to_string(result.status);
  }
  // A failed transfer hands back no partial body, though its status is kept.
  if (result.error) result.body.clear();
  else result.body = std::move(t.body);
  return result;
}

}  // namespace bm

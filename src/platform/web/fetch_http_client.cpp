#include "platform/web/fetch_http_client.h"

#include <emscripten.h>

#include <string>

namespace bm {

namespace {
FetchHttpClient* current = nullptr;  // the page has one client; answers for an ended one are dropped

// Starts fetch(url); the answer goes to bm_web_fetch_done(id, status, bytes, length, error).
// Only the plain GET: no cookies or credentials go with it, and redirects stay within fetch's rules.
EM_JS(void, bm_js_fetch, (int id, const char* url, double connectMs, double totalMs, double maxBytes), {
  const address = UTF8ToString(url);
  const abort = new AbortController();
  const page = Module.brindlemoorFetches || (Module.brindlemoorFetches = new Map());
  page.set(id, abort);
  let answered = false;
  const answer = (status, bytes, error) => {
    if (answered) return;
    answered = true;
    clearTimeout(whole);
    page.delete(id);
    const length = bytes ? bytes.length : 0;
    const data = length ? _malloc(length) : 0;
    if (length) HEAPU8.set(bytes, data);
    const text = error ? error : "";
    const size = lengthBytesUTF8(text) + 1;
    const message = _malloc(size);
    stringToUTF8(text, message, size);
    _bm_web_fetch_done(id, status, data, length, error ? message : 0);
    if (data) _free(data);
    _free(message);
  };
  const whole = setTimeout(() => { abort.abort(); answer(0, null, "timed out"); }, totalMs);
  const connect = setTimeout(() => { abort.abort(); answer(0, null, "no answer in time"); }, connectMs);
  fetch(address, { signal: abort.signal, credentials: "omit", cache: "no-store" })
    .then(async (response) => {
      clearTimeout(connect);
      const declared = Number(response.headers.get("Content-Length") || 0);
      if (declared > maxBytes) { abort.abort(); return answer(response.status, null, "answer too large"); }
      const body = new Uint8Array(await response.arrayBuffer());
      if (body.length > maxBytes) return answer(response.status, null, "answer too large");
      answer(response.status, body, response.ok ? null : "HTTP status " + response.status);
    })
    .catch((e) => { clearTimeout(connect); answer(0, null, String(e && e.message || e)); });
});

EM_JS(void, bm_js_fetch_abort_all, (), {
  const page = Module.brindlemoorFetches;
  if (!page) return;
  for (const abort of page.values()) abort.abort();
  page.clear();
});
}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) { current = this; }

FetchHttpClient::~FetchHttpClient() {
  if (current == this) current = nullptr;
  bm_js_fetch_abort_all();
  auto waiting = std::move(waiting_);
  for (auto& [id, done] : waiting) {
    HttpResult r;
    r.error = "the client was closed";
    done(std::move(r));
  }
}

void FetchHttpClient::fetch(const std::string& url, Callback done) {
  const int id = nextId_++;
  waiting_.emplace(id, std::move(done));
  bm_js_fetch(id, url.c_str(), double(limits_.connectTimeoutMs), double(limits_.totalTimeoutMs),
              double(limits_.maxBodyBytes));
}

void FetchHttpClient::finished(int id, HttpResult result) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  Callback done = std::move(it->second);
  waiting_.erase(it);
  done(std::move(result));
}

}  // namespace bm

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_fetch_done(int id, int status, const char* bytes, int length,
                                                       const char* error) {
  if (!bm::current) return;
  bm::HttpResult r;
  r.status = status;
  if (error) r.error = std::string(error);
  else r.body.assign(bytes ? bytes : "", std::size_t(length));
  bm::current->finished(id, std::move(r));
}

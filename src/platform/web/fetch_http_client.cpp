#include "platform/web/fetch_http_client.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/server_address.h"
#include "platform/web/page_loop.h"

namespace bm {

namespace {
FetchHttpClient* current = nullptr;  // the page has one client; answers for an ended one are dropped

// Starts fetch(url); the answer goes to bm_web_fetch_done(id, status, bytes, length, error, final
// address). Only the plain GET: no cookies or credentials go with it, and no redirect is followed.
// The address the answer came from is still handed back and judged by the transport rule.
EM_JS(void, bm_js_fetch, (int id, const char* url, double connectMs, double totalMs, double maxBytes), {
  const address = UTF8ToString(url);
  const abort = new AbortController();
  const page = Module.brindlemoorFetches || (Module.brindlemoorFetches = new Map());
  page.set(id, abort);
  let answered = false;
  const answer = (status, bytes, error, from) => {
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
    const where = from ? from : "";
    const whereSize = lengthBytesUTF8(where) + 1;
    const finalAddress = _malloc(whereSize);
    stringToUTF8(where, finalAddress, whereSize);
    _bm_web_fetch_done(id, status, data, length, error ? message : 0, finalAddress);
    if (data) _free(data);
    _free(message);
    _free(finalAddress);
  };
  const whole = setTimeout(() => { abort.abort(); answer(0, null, "timed out"); }, totalMs);
  const connect = setTimeout(() => { abort.abort(); answer(0, null, "no answer in time"); }, connectMs);
  // redirect "error": fetch would follow a redirect itself, and the page never sees the hops
  // (only the last address), so none is taken. The body is read as it comes and the transfer
  // stops once it passes the limit, whatever Content-Length says or whether it says anything.
  fetch(address, { signal: abort.signal, credentials: "omit", cache: "no-store", redirect: "error" })
    .then(async (response) => {
      clearTimeout(connect);
      const declared = Number(response.headers.get("Content-Length") || 0);
      if (declared > maxBytes) { abort.abort(); return answer(response.status, null, "answer too large"); }
      const chunks = [];
      let total = 0;
      const reader = response.body ? response.body.getReader() : null;
      while (reader) {
        const part = await reader.read();
        if (part.done) break;
        total += part.value.length;
        if (total > maxBytes) { abort.abort(); return answer(response.status, null, "answer too large"); }
        chunks.push(part.value);
      }
      const body = new Uint8Array(total);
      for (let k = 0, at = 0; k < chunks.length; at += chunks[k].length, ++k) body.set(chunks[k], at);
      answer(response.status, body, response.ok ? null : "HTTP status " + response.status, response.url);
    })
    .catch((e) => { clearTimeout(connect); answer(0, null, String(e && e.message || e)); });
});

// The map holds the requests not yet answered, since answer() takes its own out.
EM_JS(void, bm_js_fetch_abort_all, (), {
  const page = Module.brindlemoorFetches;
  if (!page) return;
  for (const abort of page.values()) abort.abort();
  page.clear();
});
}  // namespace

FetchHttpClient::FetchHttpClient(HttpLimits limits) : limits_(limits) { current = this; }

// `current` is cleared first, so an answer that the aborts still bring meets null in
// bm_web_fetch_done and not a destroyed client.
FetchHttpClient::~FetchHttpClient() {
  if (current == this) current = nullptr;
  bm_js_fetch_abort_all();
  // Moved out before the loop: a callback that calls into the client changes waiting_, not the map
  // being walked.
  auto waiting = std::move(waiting_);
  for (auto& [id, pending] : waiting) {
    HttpResult r;
    r.error = "the client was closed";
    pending.done(std::move(r));
  }
}

namespace {
// Carries the number, not the callback, so finished() settles a refusal like any answer. The
// deferred call owns it.
struct Refusal {
  int id;
  std::string why;
};

void answerRefusal(void* arg) {
  const auto* refusal = static_cast<Refusal*>(arg);
  HttpResult r;
  r.error = refusal->why;
  if (current) current->finished(refusal->id, std::move(r));
  delete refusal;
  wakePageLoop();
}
}  // namespace

void FetchHttpClient::fetch(const std::string& url, Callback done) {
  const int id = nextId_++;
  const auto address = parseServerAddress(url);
  // `false`, because no https address came before this one; finished() passes what was noted here
  // to judge a redirect.
  const auto refused = address ? refusedTransport(*address, false) : std::optional<std::string>("no usable host");
  // Filed before either path below, because both find the callback again by its number.
  waiting_.emplace(id, Pending{address && address->scheme == "https", std::move(done)});
  if (refused) {  // answered between frames, as every other answer is
    emscripten_async_call(answerRefusal, new Refusal{id, *refused}, 0);
    return;
  }
  // The limits go as doubles, which reach the script as plain numbers.
  bm_js_fetch(id, url.c_str(), double(limits_.connectTimeoutMs), double(limits_.totalTimeoutMs),
              double(limits_.maxBodyBytes));
}

// Settles one request: takes its entry out, judges the address that answered, then calls back.
void FetchHttpClient::finished(int id, HttpResult result, const std::string& finalUrl) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  // Taken out before the callback runs, so a callback that starts another request works on a map
  // without this one.
  Pending pending = std::move(it->second);
  waiting_.erase(it);
  if (!finalUrl.empty()) {  // where a redirect took the request: the answer counts only if it may
    const auto to = parseServerAddress(finalUrl);
    const auto refused = to ? refusedTransport(*to, pending.https) : std::optional<std::string>("no usable host");
    // Replaces the whole result: status and body from the refused address do not reach the
    // callback.
    if (refused) result = HttpResult{.error = "redirect refused: " + *refused};
  }
  pending.done(std::move(result));
}

}  // namespace bm

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_fetch_done(int id, int status, const char* bytes, int length,
                                                       const char* error, const char* finalUrl) {
  if (!bm::current) return;
  bm::HttpResult r;
  r.status = status;
  if (error) r.error = std::string(error);
  else r.body.assign(bytes ? bytes : "", std::size_t(length));
  bm::current->finished(id, std::move(r), finalUrl ? std::string(finalUrl) : std::string());
  bm::wakePageLoop();  // the answer's callback has work for the next pass
}

#include "platform/web/page_config.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "platform/json/config_file.h"

namespace {
constexpr int kMaxConfigBytes = 64 * 1024;

bool fetched = false;
void (*readyCallback)() = nullptr;
std::optional<std::string> text;  // the file's text; none when there is no file
std::string problem;              // why the file could not be used

// Fetches config.json beside the page: a 404 (or no network) means no file; an answer over
// the limit is a problem. No cookies go with it; a redirect is refused, as for every fetch.
EM_JS(void, bm_js_fetch_config, (int maxBytes), {
  const done = (status, body, problem) => {
    const put = (s) => {
      if (s === null) return 0;
      const size = lengthBytesUTF8(s) + 1, at = _malloc(size);
      stringToUTF8(s, at, size);
      return at;
    };
    const b = put(body), p = put(problem);
    _bm_web_config_done(status, b, p);
    if (b) _free(b);
    if (p) _free(p);
  };
  fetch(new URL("config.json", document.baseURI), { credentials: "omit", cache: "no-cache", redirect: "error" })
    .then(async (response) => {
      if (response.status === 404) return done(404, null, null);
      if (!response.ok) return done(response.status, null, "HTTP status " + response.status);
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > maxBytes) return done(response.status, null, "larger than " + maxBytes + " bytes");
      done(response.status, new TextDecoder().decode(bytes), null);
    })
    .catch(() => done(0, null, null));  // offline: as if there were no file
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_config_done(int, const char* body, const char* why) {
  if (body) text = std::string(body);
  if (why) problem = std::string(why);
  fetched = true;
  if (auto ready = readyCallback) {
    readyCallback = nullptr;
    ready();
  }
}

namespace bm {

void beginPageConfig() { bm_js_fetch_config(kMaxConfigBytes); }

void afterPageConfig(void (*ready)()) {
  if (fetched) ready();
  else readyCallback = ready;
}

void applyPageConfig(Config& config, std::vector<std::string>& problems) {
  if (!problem.empty()) problems.push_back("config.json: " + problem);
  if (text) applyConfigText(*text, config, problems);
}

}  // namespace bm

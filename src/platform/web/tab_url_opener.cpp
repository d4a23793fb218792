#include "platform/web/tab_url_opener.h"
#include "platform/log_text.h"

#include <emscripten.h>

#include "platform/link_address.h"

namespace bm {

namespace {
// noopener: the store's page gets no handle on the game's window.
EM_JS(void, bm_js_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
}  // namespace

void TabUrlOpener::open(const std::string& url) {
  const auto link = linkAddress(url, storeWebHost_);
  if (!link) {
    log_.line("links: refused to open " + escapedForLog(url, kLoggedUrlBytes));
    return;
  }
  bm_js_open_tab(link->c_str());
}

}  // namespace bm

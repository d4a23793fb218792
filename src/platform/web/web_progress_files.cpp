#include "platform/web/web_progress_files.h"

#include <emscripten.h>

#include <utility>

#include "platform/web/page_loop.h"

namespace {
std::function<void(std::optional<std::string>)> pending;
bm::MainThreadQueue* answerQueue = nullptr;

EM_JS(int, bm_js_download_progress, (const char* text), {
  try {
    const blob = new Blob([UTF8ToString(text)], { type: "application/json" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "brindlemoor-progress.json";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return 1;
  } catch (e) {
    console.log("progress: the download failed: " + e);
    return 0;
  }
});

// A modal dialog of the page over the game: a field to paste the code into, or a file to pick.
// Keys typed there stay there (the game's own keys listen on the window).
EM_JS(void, bm_js_ask_progress, (), {
  const old = document.getElementById("bm-import");
  if (old) old.remove();
  const d = document.createElement("dialog");
  d.id = "bm-import";
  d.setAttribute("aria-label", "Import progress");
  d.style.cssText = "max-width: 90vw; width: 22em; font: 16px sans-serif; user-select: text; -webkit-user-select: text;";
  d.innerHTML = '<form method="dialog">' +
    '<p><label for="bm-import-text">Paste the code, or choose the saved file.</label></p>' +
    '<p><textarea id="bm-import-text" rows="4" style="width: 100%; box-sizing: border-box;"></textarea></p>' +
    '<p><input type="file" id="bm-import-file" accept=".json,application/json,text/plain"></p>' +
    '<p style="text-align: right;"><button value="cancel" id="bm-import-cancel">Cancel</button> ' +
    '<button value="ok" id="bm-import-ok">Import</button></p></form>';
  for (const type of ["keydown", "keyup", "keypress"]) d.addEventListener(type, (e) => e.stopPropagation());
  const area = d.querySelector("textarea");
  const ok = d.querySelector("#bm-import-ok");
  d.querySelector("input").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    // Import waits for the file's text (pressed before it is in, it would take an empty field).
    ok.disabled = true;
    try {
      // The import refuses more than a mebibyte: no need to read a larger file whole.
      area.value = await file.slice(0, 2 * 1024 * 1024 + 1).text();
    } finally {
      ok.disabled = false;
    }
  });
  d.addEventListener("close", () => {
    const text = d.returnValue === "ok" ? area.value : null;
    d.remove();
    const size = text === null ? 0 : lengthBytesUTF8(text) + 1;
    const p = size ? _malloc(size) : 0;
    if (p) stringToUTF8(text, p, size);
    _bm_web_progress_answer(p, text === null ? 0 : 1);
    if (p) _free(p);
  });
  document.body.appendChild(d);
  d.showModal();
  area.focus();
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_progress_answer(const char* text, int given) {
  auto done = std::move(pending);
  pending = nullptr;
  if (!done) return;
  if (!answerQueue) {
    done(std::nullopt);
    return;
  }
  std::optional<std::string> answer;
  if (given && text) answer = std::string(text);
  answerQueue->post([done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); });
  bm::wakePageLoop();
}

namespace bm {

std::string WebProgressFiles::keep(const std::string& text) {
  if (!bm_js_download_progress(text.c_str())) return {};
  log_.line("progress: offered as a download");
  return "your downloads (brindlemoor-progress.json)";
}

void WebProgressFiles::ask(std::function<void(std::optional<std::string>)> done) {
  pending = std::move(done);
  answerQueue = services().mainQueue;
  bm_js_ask_progress();
}

}  // namespace bm

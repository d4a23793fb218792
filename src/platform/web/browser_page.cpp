#include "platform/web/browser_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/device_wishes.h"

#include "platform/web/page_loop.h"

namespace {
std::function<void()> onShown;
std::function<void()> onHidden;
bool backPressed = false;  // the page's entry is put back once the game has taken the key

// Queues the press and the release together, so the key does not stay held down.
void pressBackKey() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*);

// The page keeps two entries in the tab's history: its base, where it was opened, and one above
// it named after the screen (`brindlemoor`), which the back gesture leaves. Both remember
// whether anything came before the game in this tab (`brindlemoorBefore`), so a reload finds
// them in place and adds none, and quitting knows how far back to go. The installed app's
// window takes the back gesture through a CloseWatcher instead and adds no entry: a window
// whose history has grown may not close itself, and quitting closes it.
EM_JS(void, bm_js_arm_back, (), {
  const page = Module.brindlemoorPage = { armed: false, leaving: false, screen: 0, before: false, stuck: 0 };
  page.installed = typeof CloseWatcher === "function" && (navigator.standalone === true ||
      ["standalone", "fullscreen", "minimal-ui"].some((m) => matchMedia("(display-mode: " + m + ")").matches));
  // The Escape key is the game's back key already; the close request it also makes is not a
  // second one.
  page.escapeAt = -1e9;
  addEventListener("keydown", (e) => { if (e.key === "Escape") page.escapeAt = performance.now(); }, true);
  page.arm = () => {
    page.armed = true;
    if (page.installed) {
      const watcher = page.watcher = new CloseWatcher();
      watcher.onclose = () => {
        if (page.watcher !== watcher) return;
        page.watcher = null;
        page.armed = false;
        if (performance.now() - page.escapeAt < 500) page.arm();
        else _bm_web_back();
      };
      return;
    }
    history.pushState({ brindlemoor: page.screen, brindlemoorBefore: page.before }, "");
  };
  // Quitting went back onto an older entry of this same page (one an earlier version of the
  // game left): on past it. Where nothing lies further back, the game stays and runs on.
  page.onPast = () => {
    clearTimeout(page.stuck);
    history.back();
    page.stuck = setTimeout(() => {
      if (!page.leaving || document.hidden) return;
      page.leaving = false;
      page.before = false;
      history.replaceState({ brindlemoorBase: true, brindlemoorBefore: false }, "");
      page.arm();
    }, 1000);
  };
  addEventListener("popstate", () => {
    if (page.leaving) return page.onPast();
    if (page.installed) return;  // its back gesture comes through the CloseWatcher
    if (!page.armed || (history.state && history.state.brindlemoor !== undefined)) return;
    page.armed = false;
    _bm_web_back();
  });
  // Back to a page kept whole (the back-forward cache): the game still runs; its entry goes back.
  addEventListener("pageshow", (e) => {
    if (!e.persisted) return;
    page.leaving = false;
    if (!page.armed) page.arm();
  });
  const state = history.state;
  if (state && typeof state.brindlemoorBefore === "boolean" && !page.installed) {
    page.before = state.brindlemoorBefore;
    if (state.brindlemoor !== undefined) {  // reloaded on the entry above the base
      page.screen = state.brindlemoor;
      page.armed = true;
      return;
    }
  } else {
    // A new visit is the tab's newest entry, so whatever lies before it is where the player
    // came from. (An entry an earlier version left bears no mark: the same guess, and quitting
    // goes on past any older entries of this page.)
    page.before = history.length > 1;
  }
  history.replaceState({ brindlemoorBase: true, brindlemoorBefore: page.before }, "");
  page.arm();
});

EM_JS(void, bm_js_rearm_back, (), {
  const page = Module.brindlemoorPage;
  if (page && !page.armed && !page.leaving) page.arm();
});

EM_JS(void, bm_js_mark_screen, (int screen), {
  const page = Module.brindlemoorPage;
  if (!page) return;
  page.screen = screen;
  if (page.armed && !page.leaving && !page.installed) history.replaceState({ brindlemoor: screen, brindlemoorBefore: page.before }, "");
});

EM_JS(void, bm_js_sound_hidden, (int hidden), { Module.brindlemoorSound.pageHidden(!!hidden); });

EM_JS(void, bm_js_mark_first_frame, (), { performance.mark("brindlemoor-first-frame"); });

EM_JS(int, bm_js_reduced_motion, (), { return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });

EM_JS(void, bm_js_watch_reduced_motion, (), {
  matchMedia("(prefers-reduced-motion: reduce)").addEventListener("change", (e) => _bm_web_reduced_motion(e.matches ? 1 : 0));
});

EM_JS(int, bm_js_dark_scheme, (), { return matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0; });

EM_JS(void, bm_js_watch_dark_scheme, (), {
  matchMedia("(prefers-color-scheme: dark)").addEventListener("change", (e) => _bm_web_dark_scheme(e.matches ? 1 : 0));
});

EM_JS(void, bm_js_mark_step, (const char* step), { performance.mark("brindlemoor-" + UTF8ToString(step)); });

// Quitting leaves for real: the installed app's window closes; else the tab goes back to what
// came before the game; else (the tab's first page) the game stays, running, its entry in place.
EM_JS(void, bm_js_leave, (), {
  const page = Module.brindlemoorPage;
  if (!page || page.leaving) return;
  const installed = navigator.standalone === true ||
      ["standalone", "fullscreen", "minimal-ui"].some((m) => matchMedia("(display-mode: " + m + ")").matches);
  if (installed) {
    window.close();
    if (window.closed) return;
  }
  if (page.before) {
    page.leaving = true;
    const steps = page.armed && !page.installed ? 2 : 1;
    page.armed = false;
    history.go(-steps);
    return;
  }
  if (!page.armed) page.arm();
});

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) {
    if (onHidden) onHidden();
    bm::setPageHidden(true);
    bm_js_sound_hidden(1);
  } else {
    bm_js_sound_hidden(0);
    if (onShown) onShown();
    bm::setPageHidden(false);
  }
  return EM_FALSE;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_reduced_motion(int on) {
  bm::DeviceWishes::setReducedMotion(on != 0);
  bm::wakePageLoop();
}

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_dark_scheme(int on) {
  bm::DeviceWishes::setDark(on != 0);
  bm::wakePageLoop();  // the next pass draws the screen in the other scheme
}

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_back() {
  backPressed = true;
  pressBackKey();
}

namespace bm {

void armBackGesture() { bm_js_arm_back(); }

void backKeyTaken() {
  // Back keys that did not come from the page leave the history alone.
  if (!backPressed) return;
  backPressed = false;
  bm_js_rearm_back();
}

void markScreen(int sceneIndex) { bm_js_mark_screen(sceneIndex); }

void sleepWhileHidden(std::function<void()> shown, std::function<void()> hidden) {
  onShown = std::move(shown);
  onHidden = std::move(hidden);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
}

void followReducedMotion() {
  DeviceWishes::setReducedMotion(bm_js_reduced_motion() != 0);
  bm_js_watch_reduced_motion();
}

void followColorScheme() {
  DeviceWishes::setDark(bm_js_dark_scheme() != 0);
  bm_js_watch_dark_scheme();
}

void markFirstFrame() { bm_js_mark_first_frame(); }

void markStartStep(const char* step) { bm_js_mark_step(step); }

void leavePage() { bm_js_leave(); }

std::string pageAddress() { return emscripten_run_script_string("location.origin + location.pathname"); }

}  // namespace bm

#include "platform/web/browser_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/page_loop.h"

namespace {
std::function<void()> onShown;
bool backPressed = false;  // the page's entry is put back once the game has taken the key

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

EM_JS(void, bm_js_arm_back, (), {
  const page = Module.brindlemoorPage = { armed: false, screen: 0 };
  page.arm = () => {
    history.pushState({ brindlemoor: page.screen }, "");
    page.armed = true;
  };
  addEventListener("popstate", () => {
    if (!page.armed || (history.state && history.state.brindlemoor !== undefined)) return;
    page.armed = false;
    _bm_web_back();
  });
  history.replaceState(null, "");
  page.arm();
});

EM_JS(void, bm_js_rearm_back, (), {
  const page = Module.brindlemoorPage;
  if (page && !page.armed) page.arm();
});

EM_JS(void, bm_js_mark_screen, (int screen), {
  const page = Module.brindlemoorPage;
  if (!page) return;
  page.screen = screen;
  if (page.armed) history.replaceState({ brindlemoor: screen }, "");
});

EM_JS(void, bm_js_sound_asleep, (int asleep), {
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (asleep) audio.suspend();
  else audio.resume();
});

EM_JS(void, bm_js_mark_first_frame, (), { performance.mark("brindlemoor-first-frame"); });

EM_JS(void, bm_js_mark_step, (const char* step), { performance.mark("brindlemoor-" + UTF8ToString(step)); });

EM_JS(void, bm_js_leave, (), {
  const page = Module.brindlemoorPage;
  const steps = page && page.armed ? 2 : 1;
  if (page) page.armed = false;
  if (history.length > steps) {
    history.go(-steps);
  } else {
    // Opened straight into this tab or an installed window: closing is all that leaves, and
    // where the browser refuses it the game starts again rather than stand still.
    window.close();
    setTimeout(() => location.reload(), 500);
  }
  // Coming back to a page whose game has ended (the back-forward cache) starts it again.
  addEventListener("pageshow", (e) => { if (e.persisted) location.reload(); });
});

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden) {
    bm::setPageHidden(true);
    bm_js_sound_asleep(1);
  } else {
    bm_js_sound_asleep(0);
    if (onShown) onShown();
    bm::setPageHidden(false);
  }
  return EM_FALSE;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_back() {
  backPressed = true;
  pressBackKey();
}

namespace bm {

void armBackGesture() { bm_js_arm_back(); }

void backKeyTaken() {
  if (!backPressed) return;
  backPressed = false;
  bm_js_rearm_back();
}

void markScreen(int sceneIndex) { bm_js_mark_screen(sceneIndex); }

void sleepWhileHidden(std::function<void()> shown) {
  onShown = std::move(shown);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
}

void markFirstFrame() { bm_js_mark_first_frame(); }

void markStartStep(const char* step) { bm_js_mark_step(step); }

void leavePage() { bm_js_leave(); }

}  // namespace bm

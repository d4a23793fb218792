#include "platform/web/page_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {
std::function<bool(bool)> runPass;
std::function<double()> idleFor;
bool frameAsked = false;
long timer = 0;  // a timed wait's timeout, 0 for none
bool passQueued = false;  // a pass right after the current event
bool inPass = false;
bool hidden = false;
bool ended = false;

void pass(bool draw);

EM_BOOL onFrame(double, void*) {
  frameAsked = false;
  pass(true);
  return EM_FALSE;
}

void askFrame() {
  if (frameAsked || ended || hidden) return;
  frameAsked = true;
  emscripten_request_animation_frame(onFrame, nullptr);
}

void clearTimer() {
  if (timer) emscripten_clear_timeout(timer);
  timer = 0;
}

void onTimer(void*) {
  timer = 0;
  askFrame();
}

// After a pass: the next frame, a timer for the earliest timed wait, or sleep until woken.
void schedule() {
  if (ended || hidden) return;
  const double idle = idleFor();
  clearTimer();
  if (idle <= 0) {
    askFrame();
  } else if (std::isfinite(idle)) {
    timer = emscripten_set_timeout(onTimer, idle * 1000.0, nullptr);
  }
}

void pass(bool draw) {
  if (ended || hidden || inPass) return;
  inPass = true;
  const bool more = runPass(draw);
  inPass = false;
  if (!more) {
    ended = true;
    clearTimer();
    return;
  }
  schedule();
}

// Runs once the event that queued it has been handled: SDL adds an event to its queue only
// after its watchers have seen it.
EM_JS(void, bm_js_pass_after_event, (), { queueMicrotask(() => _bm_web_loop_pass()); });

// Every event SDL queues wakes the loop; a press or release is answered in its own event. What
// a pass itself queues (SDL's poll sentinel, a callback posted meanwhile) is that pass's or
// the next one's, which its idle time already tells.
int watchEvents(void*, SDL_Event* e) {
  if (inPass || ended || e->type == SDL_POLLSENTINEL) return 0;
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!passQueued && !hidden) {
        passQueued = true;
        bm_js_pass_after_event();
      }
      break;
    default:
      askFrame();
      break;
  }
  return 0;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_loop_pass() {
  passQueued = false;
  pass(false);  // drawn in the animation frame it asks for
}

namespace bm {

void runPageLoop(std::function<bool(bool)> passFn, std::function<double()> idleSeconds) {
  runPass = std::move(passFn);
  idleFor = std::move(idleSeconds);
  SDL_AddEventWatch(watchEvents, nullptr);
  askFrame();
}

void wakePageLoop() {
  if (!inPass) askFrame();
}

void setPageHidden(bool isHidden) {
  hidden = isHidden;
  if (hidden)
    clearTimer();
  else
    askFrame();
}

}  // namespace bm

#include "platform/web/accessible_dom.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "engine/accessible_mirror.h"
#include "engine/engine.h"
#include "platform/json/accessible_dump.h"
#include "platform/sdl/sdl_game.h"
#include "platform/web/page_loop.h"

namespace {
bm::SdlGame* mirrored = nullptr;
bm::AccessibleMirror mirror;  // the description the DOM holds, without what was said

EM_JS(void, bm_js_access_update, (const char* view, float scale), {
  if (Module.accessibleLayer) Module.accessibleLayer.update(JSON.parse(UTF8ToString(view)), scale);
});

EM_JS(void, bm_js_access_say, (const char* lines), {
  if (Module.accessibleLayer) Module.accessibleLayer.say(JSON.parse(UTF8ToString(lines)));
});

float pixelScale() { return mirrored && mirrored->pixelScale() > 0 ? mirrored->pixelScale() : 1.0f; }

// A tap at the object's centre, as a finger gives it: the same presses, feedback and actions.
void tapAt(const bm::SceneObject& obj) {
  bm::Engine& engine = mirrored->engine();
  const bm::Vec3 p = engine.worldToScreen(obj.transform().worldPosition());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(p.x / pixelScale());
  e.button.y = static_cast<int>(p.y / pixelScale());
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}
}  // namespace

// "NAME\nACTION" from the layer: press, focus, turn, back or lock.
extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_access(const char* text) {
  if (!mirrored) return;
  const std::string s = text;
  const std::size_t cut = s.rfind('\n');
  if (cut == std::string::npos) return;
  const std::string name = s.substr(0, cut), action = s.substr(cut + 1);
  bm::Engine& engine = mirrored->engine();
  if (action == "press") {
    if (const bm::SceneObject* obj = engine.scene().findActive(name)) tapAt(*obj);
    return;
  }
  bm::AccessibleScreen* screen = accessibleScreenOf(engine.scene());
  const auto act = bm::accessActionFromName(action);
  if (screen && act) screen->act(name, *act);
  mirror.acted();
  bm::wakePageLoop();  // what it changed is drawn and said in the next pass
}

// A key typed in the layer that the game's keys handle (Escape is the back key).
extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_key(int keycode, int shift, int ctrl) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = keycode;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  e.key.keysym.mod = static_cast<Uint16>((shift ? KMOD_LSHIFT : 0) | (ctrl ? KMOD_LCTRL : 0));
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

namespace bm {

// Runs after every pass; the description is made only when a reader may notice a change (see
// AccessibleMirror) and turned into JSON for the page only when it changed.
void mirrorAccessible(SdlGame& game, bool settled) {
  mirrored = &game;
  AccessibleMirror::Update update = mirror.afterFrame(game.engine(), settled);
  if (update.changed) {
    if (update.described) {
      nlohmann::ordered_json text = dumpAccessible(mirror.shown());
      text.erase("said");
      bm_js_access_update(text.dump().c_str(), pixelScale());
    } else {
      bm_js_access_update("null", pixelScale());
    }
  }
  if (!update.said.empty()) bm_js_access_say(nlohmann::ordered_json(update.said).dump().c_str());
}

}  // namespace bm

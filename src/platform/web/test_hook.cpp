#include "platform/web/test_hook.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "platform/json/game_dump.h"
#include "platform/sdl/sdl_game.h"

namespace {
// Not owned: the game has to outlive the page's calls.
bm::SdlGame* hooked = nullptr;
std::string answer;  // the last answer, read by the page before the next call

EM_JS(void, bm_js_install_hook, (), {
  const canvas = Module.canvas;
  // A query that takes an object's name: the name handed over in the heap, the JSON answer read.
  const askByName = (query, name) => {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const answer = JSON.parse(UTF8ToString(query(text)));
    _free(text);
    return answer;
  };
  window.brindlemoor = {
    dump: () => JSON.parse(UTF8ToString(_bm_web_dump())),
    draws: () => _bm_web_draws(),
    locate: (name) => {
      const point = askByName(_bm_web_locate, name);
      if (!point) return null;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + point[0], y: box.top + point[1] };
    },
    box: (name) => askByName(_bm_web_box, name),
  };
});
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* bm_web_dump() {
  if (!hooked) return "null";
  const bm::Engine& engine = hooked->engine();
  const bm::Services& s = hooked->services();
  answer = bm::dumpGame(engine, engine.frameCount(), engine.now(), *s.prefs, nlohmann::ordered_json::array()).dump();
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double bm_web_draws() { return hooked ? double(hooked->engine().drawCount()) : 0; }

// The object's screen point in the canvas's own pixels, in CSS pixels from its top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bm_web_locate(const char* name) {
  // Set first, so both early returns give the page a JSON null, which its locate() passes on as
  // null.
  answer = "null";
  if (!hooked) return answer.c_str();
  bm::Engine& engine = hooked->engine();
  const bm::SceneObject* obj = engine.scene().findActive(name);
  if (!obj) return answer.c_str();
  const bm::Vec3 p = engine.worldToScreen(obj->transform().worldPosition());
  // Turns screen pixels into CSS pixels: at scale 2, x = 300 becomes 150. A scale of 0 or less
  // counts as 1, which avoids dividing by it.
  const float scale = hooked->pixelScale() > 0 ? hooked->pixelScale() : 1.0f;
  answer = nlohmann::json::array({p.x / scale, p.y / scale}).dump();
  return answer.c_str();
}

// The size of the object's collider on the page, in CSS pixels: what a finger has to hit.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bm_web_box(const char* name) {
  answer = "null";
  if (!hooked) return answer.c_str();
  const bm::Engine& engine = hooked->engine();
  const bm::SceneObject* obj = engine.scene().findActive(name);
  if (!obj || !obj->collider()) return answer.c_str();
  const bm::Affine2D m = obj->transform().worldMatrix();
  const float ppu = engine.scene().camera().pixelsPerUnit(engine.screenHeight());
  const float scale = hooked->pixelScale() > 0 ? hooked->pixelScale() : 1.0f;
  const float w = obj->collider()->width * std::hypot(m.a, m.b) * ppu / scale;
  const float h = obj->collider()->height * std::hypot(m.c, m.d) * ppu / scale;
  answer = nlohmann::json::array({w, h}).dump();
  return answer.c_str();
}

namespace bm {

void installTestHook(SdlGame& game) {
  // Set before the page gets its functions, so their first call finds the game.
  hooked = &game;
  bm_js_install_hook();
}

}  // namespace bm

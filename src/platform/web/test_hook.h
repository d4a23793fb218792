#pragma once
// window.brindlemoor for tests and the curious: dump() gives the headless driver's dump of
// the running game, locate(NAME) the page point (CSS pixels) that `tap NAME` would press, or
// null when no active object has that name; box(NAME) the size of its collider on the page,
// [width, height] in CSS pixels (null without one); draws() how many frames the game has
// drawn (for the budgets: a still screen draws none). None of them changes anything.
namespace bm {

class SdlGame;

void installTestHook(SdlGame& game);

}  // namespace bm

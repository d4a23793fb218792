#pragma once
// The game's loop in a page, asleep like the desktop's while nothing moves: a pass in each
// animation frame only while the game has work for the next one (its idle time is 0), a timer
// for a timed wait, and nothing at all on a still screen. SDL's events wake it (input, a resize,
// a callback posted to the main thread), and so does wakePageLoop() (a fetch's answer, the page
// shown again). A press or release runs its pass in the event that brought it (what it
// starts, starts there: a sound, a share sheet the browser allows only in the event), and
// what it changes is drawn in the next animation frame, which shows it: a draw in the event
// would be drawn again there, before the browser shows either.
#include <functional>

namespace bm {

// Starts the loop: `pass` runs one pass of the game (drawing it, or leaving the drawing to the
// next pass) and returns false once the game has ended (the loop then stops for good);
// `idleSeconds` says how long after a pass the next may wait.
void runPageLoop(std::function<bool(bool draw)> pass, std::function<double()> idleSeconds);
// Something outside the game changed what it shows or waits for: a pass in the next frame.
void wakePageLoop();
// While the page is hidden no pass runs; shown again, one does in the next frame.
void setPageHidden(bool hidden);

}  // namespace bm

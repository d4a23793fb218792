#pragma once
// The page around the game on a phone: the back gesture (or button) is the game's back key,
// the loop and the sound sleep while the page is hidden, and quitting leaves the page.
#include <functional>
#include <string>

namespace bm {

// The page keeps one history entry of its own above the one it was opened at, named after
// the screen shown. Going back over it is the back key (an SDL AC Back key press, as a
// phone's back button gives). A reload finds both entries in place and adds none.
void armBackGesture();
// After a pass of the game that took such a back key without quitting: the entry is put back
// for the next time. (One that quits is already where leavePage starts from.)
void backKeyTaken();
// Names the game's history entry after the screen now shown (its scene index).
void markScreen(int sceneIndex);
// While the page is hidden the main loop is paused and the sound suspended; `hidden` runs
// as it goes out of sight (a reload or a closed tab may follow), `shown` when it is visible
// again (the screen is drawn afresh then).
void sleepWhileHidden(std::function<void()> shown, std::function<void()> hidden);
// The device's wishes for reduced motion (prefers-reduced-motion) and a dark scheme
// (prefers-color-scheme), now and as they change: the settings that follow the device follow them.
void followReducedMotion();
void followColorScheme();
// Marks the page's timeline ("brindlemoor-first-frame") when the first frame has been drawn.
void markFirstFrame();
// Marks a step of the start on the page's timeline as "brindlemoor-STEP" (start_steps.mjs
// prints where the time to the first frame goes).
void markStartStep(const char* step);
// The game has quit: the installed app's window closes; else the tab goes back to where the
// player came from; else (the game is the tab's first page) nothing happens and the caller
// lets the game go on.
void leavePage();
// The page's own address without its query ("https://host/path/"): the game's link here.
std::string pageAddress();

}  // namespace bm

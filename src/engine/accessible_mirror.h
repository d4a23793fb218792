#pragma once
// For a backend that keeps a copy of the screen's description (the browser's DOM): after each
// frame, the description when it changed and what the screen said. Describing walks the whole
// screen (a board's every cell, in words), so a frame that can change nothing a reader notices
// is not described: one in the middle of an animation, with no input and nothing to say. The
// screen is described on a new screen, after input or an action from outside, whenever it has
// something to say (so each turn is said in the frame that made it), when the game comes to
// rest, and every kRefreshSeconds while it keeps moving.
#include <string>
#include <vector>

#include "engine/accessible.h"

namespace bm {

class AccessibleMirror {
 public:
  static constexpr double kRefreshSeconds = 0.25;  // of the game's clock

  struct Update {
    bool changed = false;    // the description differs from the one handed on before
    bool described = false;  // with `changed`: the screen has one (else the mirror empties)
    std::vector<std::string> said;
  };

  // After a frame of `engine`; `settled`: the game needs no next frame (it idles now).
  Update afterFrame(Engine& engine, bool settled);
  // An action reached the screen from outside the frame's input (the backend's own controls).
  void acted() { acted_ = true; }
  // The description handed on last (without what was said).
  const AccessibleView& shown() const { return shown_; }
  // Frames described so far.
  long descriptions() const { return descriptions_; }

 private:
  AccessibleScreen* screenOf(Engine& engine, bool& isNew);

  unsigned long scene_ = 0;  // the engine's scene load the screen belongs to
  bool sceneKnown_ = false;
  AccessibleScreen* screen_ = nullptr;
  bool acted_ = false;
  double describedAt_ = 0;
  AccessibleView shown_;
  bool shownAny_ = false;  // whether a description (or none, for a screen without) was handed on
  long descriptions_ = 0;
};

}  // namespace bm

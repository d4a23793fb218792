#pragma once
// The headless driver's script: one command a line, '#' starts a comment, blank
// lines are ignored. The whole script is parsed before anything runs.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"

namespace bm {

struct ScriptCommand {
  enum class Kind { Frames, Wait, Press, Release, Tap, Hold, Drag, Key, Back, Hide, Show, Dump, Screenshot, Quit, Accessible, Access, Pref };
  Kind kind;
  int line = 0;         // 1-based line in the script
  long frames = 0;      // frames
  double seconds = 0;   // wait, hold, show (the time out of sight)
  float x = 0, y = 0;   // press/release/tap/hold at a point; where a drag starts
  float toX = 0, toY = 0;  // where a drag ends
  std::string name;     // press/release/tap/hold by object name (empty: at x, y); access's item
  std::string action;   // access: press, focus, turn, back or lock
  PointerButton button = PointerButton::Primary;  // rtap, mtap
  KeyMods mods;         // held during a pointer command ("tap Shift+ X Y")
  KeyStroke stroke{Key::Space, {}};  // key
  std::string file;     // dump (empty: standard output), screenshot
  std::string key;      // pref: the preference's whole key
  long value = 0;       // pref: the integer stored under it
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script is bad; commands are then empty
  bool ok() const { return error.empty(); }
};

ParsedScript parseScript(std::istream& in);
ParsedScript parseScript(const std::string& text);

}  // namespace bm

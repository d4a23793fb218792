/*
 * Plays parsed commands in order against a HeadlessGame, with helpers for pointer input, dumps and
 * accessibility actions. Helpers and game calls report failure by throwing; runScript() catches
 * the exception, prefixes the script line and ends the run. After a command that succeeds it asks
 * whether the game wants to quit, so nothing further runs once it does.
 */
#include "platform/headless/script_driver.h"

#include <fstream>
#include <stdexcept>

#include "platform/json/accessible_dump.h"

namespace bm {

namespace {

using Kind = ScriptCommand::Kind;

void pointer(HeadlessGame& game, const ScriptCommand& c) {
  // A name takes precedence over coordinates. The parser leaves it empty only when it has stored a
  // point.
  const bool named = !c.name.empty();
  switch (c.kind) {
    case Kind::Press:
      named ? game.press(c.name, c.button, c.mods) : game.press(c.x, c.y, c.button, c.mods);
      break;
    case Kind::Release:
      named ? game.release(c.name, c.button, c.mods) : game.release(c.x, c.y, c.button, c.mods);
      break;
    case Kind::Hold:
      named ? game.hold(c.seconds, c.name, c.button, c.mods) : game.hold(c.seconds, c.x, c.y, c.button, c.mods);
      break;
    // This is Tap, the one other kind runScript() sends here; rtap and mtap arrive with their
    // button already set.
    default:
      named ? game.tap(c.name, c.button, c.mods) : game.tap(c.x, c.y, c.button, c.mods);
      break;
  }
}

void writeDump(HeadlessGame& game, const ScriptCommand& c, std::ostream& out) {
  if (c.file.empty()) {
    // The first dump() builds the JSON and the second turns it into text, on a single line here
    // and indented by 2 in a file. The flush lets a reader at the other end of a pipe see it
    // before the next command runs.
    out << game.dump().dump() << '\n';
    out.flush();
    return;
  }
  std::ofstream f(c.file, std::ios::binary | std::ios::trunc);
  f << game.dump().dump(2) << '\n';
  // A failed open leaves the stream in a failed state, so this test after the write catches that
  // too.
  if (!f) throw std::runtime_error("cannot write " + c.file);
}

// As the browser's accessible DOM acts: a button is pressed as a tap on it, a cell's
// action goes to the screen.
void access(HeadlessGame& game, const ScriptCommand& c) {
  if (c.action == "press") {
    game.tap(c.name, PointerButton::Primary, {});
    return;
  }
  AccessibleScreen* screen = accessibleScreenOf(game.engine().scene());
  const std::optional<AccessAction> action = accessActionFromName(c.action);
  // The tests run left to right, so act() is called only with a screen and a known action; a
  // refusal by act() ends in the same error.
  if (!screen || !action || !screen->act(c.name, *action))
    throw std::runtime_error("no accessible item " + c.name + " takes " + c.action);
  // One frame runs here so that a dump on the next line comes after the game has stepped past the
  // action.
  game.runFrames(1);
}

}  // namespace

int runScript(HeadlessGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err) {
  for (const ScriptCommand& c : commands) {
    try {
      switch (c.kind) {
        case Kind::Frames:
          game.runFrames(c.frames);
          break;
        case Kind::Wait:
          game.wait(c.seconds);
          break;
        case Kind::Press:
        case Kind::Release:
        case Kind::Tap:
        case Kind::Hold:
          pointer(game, c);
          break;
        case Kind::Drag:
          game.drag(c.seconds, c.x, c.y, c.toX, c.toY);
          break;
        case Kind::Key:
          game.key(c.stroke);
          break;
        case Kind::Back:
          game.back();
          break;
        case Kind::Hide:
          game.hide();
          break;
        case Kind::Show:
          game.show(c.seconds);
          break;
        case Kind::Dump:
          writeDump(game, c, out);
          break;
        case Kind::Screenshot:
          game.screenshot(c.file);
          break;
        case Kind::Accessible:
          out << dumpAccessible(game.engine()).dump() << '\n';
          out.flush();
          break;
        case Kind::Access:
          access(game, c);
          break;
        case Kind::Pref:
          game.prefs().setInt(c.key, static_cast<int>(c.value));
          game.prefs().flush();
          break;
        case Kind::Quit:
          return 0;
      }
    } catch (const std::exception& e) {
      err << "script line " << c.line << ": " << e.what() << '\n';
      return 1;
    }
    if (game.quitRequested()) return 0;
  }
  return 0;
}

}  // namespace bm

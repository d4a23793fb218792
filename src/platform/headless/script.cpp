/*
 * Turns script text into a list of ScriptCommand values, or into one error message. Each line
 * loses its comment and outer white space; parseLine() then branches on the first word and fills
 * the fields that command uses, with small helpers checking numbers, modifiers and names. Parsing
 * ends at the first bad line and drops the commands collected so far, so a caller never receives
 * half a script.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>
#include <sstream>

namespace bm {

namespace {

using Kind = ScriptCommand::Kind;

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The same white space that splits words, so a line of only '\v' or '\f' is blank.
constexpr const char* kSpace = " \t\r\n\v\f";

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(kSpace);
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(kSpace);
  return s.substr(b, e - b + 1);
}

std::optional<double> number(const std::string& w) {
  double v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole word must be used up, so "1.5s" is refused. from_chars reads "inf" and "nan" as
  // numbers, which is why finiteness is tested as well; "1e3" is accepted as 1000.
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long> wholeNumber(const std::string& w) {
  long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // "2.0" is refused because parsing stops at the point, and "-1" parses but fails the sign test.
  if (ec != std::errc() || end != w.data() + w.size() || v < 0) return std::nullopt;
  return v;
}

// "Shift+", "Ctrl+", "Ctrl+Shift+": modifiers held during a pointer command.
std::optional<KeyMods> modifierPrefix(const std::string& word) {
  // Requiring the last character to be '+' means that find('+') below succeeds in every round. For
  // "Ctrl+Shift+" the parts are "Ctrl", then "Shift", and then nothing is left; "Ctrl++" fails on
  // its empty second part.
  if (word.size() < 2 || word.back() != '+') return std::nullopt;
  KeyMods mods;
  std::string_view rest(word);
  while (!rest.empty()) {
    const auto plus = rest.find('+');
    const std::string_view part = rest.substr(0, plus);
    if (part == "Shift")
      mods.shift = true;
    else if (part == "Ctrl")
      mods.ctrl = true;
    else
      return std::nullopt;
    rest.remove_prefix(plus + 1);
  }
  return mods;
}

// The text from the n-th word on (words split as words() does), for object names.
std::string afterWords(const std::string& text, std::size_t n) {
  // Each round skips white space and then one word. For "tap Play Button" and n = 1, `at` ends at
  // 3 and the result is "Play Button". Cutting from the original text keeps the spacing inside a
  // name, which joining the split words would lose.
  std::size_t at = 0;
  for (std::size_t k = 0; k < n; ++k) {
    at = text.find_first_not_of(kSpace, at);
    at = text.find_first_of(kSpace, at);
    if (at == std::string::npos) return {};
  }
  return trim(text.substr(at));
}

// Parses one non-empty, comment-free line; returns an error message or empty.
std::string parseLine(const std::string& text, ScriptCommand& cmd) {
  const std::vector<std::string> w = words(text);
  // w[0] exists because parseScript() skips lines that are blank after trimming.
  const std::string& op = w[0];
  const std::size_t args = w.size() - 1;
  auto noArgs = [&](Kind k) -> std::string {
    cmd.kind = k;
    return args == 0 ? "" : "'" + op + "' takes no arguments";
  };

  if (op == "frames") {
    cmd.kind = Kind::Frames;
    if (args != 1) return "'frames' needs one whole number of frames";
    auto n = wholeNumber(w[1]);
    if (!n) return "'frames' needs a whole number of frames, got '" + w[1] + "'";
    cmd.frames = *n;
    return "";
  }
  if (op == "wait") {
    cmd.kind = Kind::Wait;
    if (args != 1) return "'wait' needs one number of seconds";
    auto s = number(w[1]);
    if (!s || *s < 0) return "'wait' needs a number of seconds (0 or more), got '" + w[1] + "'";
    cmd.seconds = *s;
    return "";
  }
  if (op == "drag") {
    cmd.kind = Kind::Drag;
    if (args != 5) return "'drag' needs a number of seconds, then X1 Y1 X2 Y2";
    auto s = number(w[1]);
    if (!s || *s < 0) return "'drag' needs a number of seconds (0 or more), got '" + w[1] + "'";
    cmd.seconds = *s;
    // The targets stand in the order of the words, so "drag 0.5 10 20 30 40" goes from (10, 20) to
    // (30, 40).
    float* to[] = {&cmd.x, &cmd.y, &cmd.toX, &cmd.toY};
    for (std::size_t k = 0; k < 4; ++k) {
      auto v = number(w[2 + k]);
      if (!v || std::abs(*v) > std::numeric_limits<float>::max()) return "'drag' needs four numbers X1 Y1 X2 Y2, got '" + w[2 + k] + "'";
      *to[k] = float(*v);
    }
    return "";
  }
  if (op == "press" || op == "release" || op == "tap" || op == "rtap" || op == "mtap" || op == "hold") {
    // rtap and mtap become Tap as well and differ only in the button set below.
    cmd.kind = op == "press"     ? Kind::Press
               : op == "release" ? Kind::Release
               : op == "hold"    ? Kind::Hold
                                 : Kind::Tap;
    if (op == "rtap") cmd.button = PointerButton::Secondary;
    if (op == "mtap") cmd.button = PointerButton::Middle;
    std::size_t first = 1;  // the first word of the target
    if (cmd.kind == Kind::Hold) {
      auto s = args >= 1 ? number(w[1]) : std::nullopt;
      if (!s || *s < 0) return "'hold' needs a number of seconds (0 or more), then X Y or an object name";
      cmd.seconds = *s;
      first = 2;
    }
    // The modifier word is optional. In "tap Shift+ 10 20" it moves `first` from 1 to 2, leaving
    // two target words; a first word of another shape stays part of the target.
    if (first < w.size())
      if (auto mods = modifierPrefix(w[first])) {
        cmd.mods = *mods;
        ++first;
      }
    const std::size_t targetWords = w.size() - first;
    if (targetWords == 0) return "'" + op + "' needs X Y or an object name";
    // Only a two-word target can be a point. "10 20" is one, "Play Button" is a name, and "10 2o"
    // is an error because just one word is a number. Any other word count is taken as a name, so
    // "tap 5" looks for an object called 5.
    if (targetWords == 2) {
      auto x = number(w[first]), y = number(w[first + 1]);
      // A point must be a float: a larger number would become infinity.
      auto fits = [](double v) { return std::abs(v) <= std::numeric_limits<float>::max(); };
      if (x && y && fits(*x) && fits(*y)) {
        cmd.x = float(*x);
        cmd.y = float(*y);
        return "";
      }
      if (x || y) return "'" + op + "' needs two numbers X Y, got '" + afterWords(text, first) + "'";
    }
    cmd.name = afterWords(text, first);
    return "";
  }
  if (op == "key") {
    cmd.kind = Kind::Key;
    if (args != 1) return "'key' needs one key name, such as Left, Space, Return, Z or Ctrl+Z";
    auto stroke = keyStrokeFromName(w[1]);
    if (!stroke) return "'key' does not know the key '" + w[1] + "'";
    cmd.stroke = *stroke;
    return "";
  }
  if (op == "back") return noArgs(Kind::Back);
  if (op == "hide") return noArgs(Kind::Hide);
  if (op == "show") {
    cmd.kind = Kind::Show;
    if (args > 1) return "'show' takes at most one number of seconds";
    if (args == 1) {
      // Without the argument, seconds keeps its default of 0.
      auto s = number(w[1]);
      if (!s || *s < 0) return "'show' needs a number of seconds (0 or more), got '" + w[1] + "'";
      cmd.seconds = *s;
    }
    return "";
  }
  if (op == "quit") return noArgs(Kind::Quit);
  if (op == "dump") {
    cmd.kind = Kind::Dump;
    if (args > 1) return "'dump' takes at most one file name";
    if (args == 1) cmd.file = w[1];
    return "";
  }
  if (op == "accessible") return noArgs(Kind::Accessible);
  if (op == "access") {
    cmd.kind = Kind::Access;
    static const char* const actions[] = {"press", "focus", "turn", "back", "lock"};
    // The count is tested first, so w[1] is read only when it is there. The item's name may hold
    // spaces, as it runs from the third word to the end.
    if (args < 2 || std::find(std::begin(actions), std::end(actions), w[1]) == std::end(actions))
      return "'access' needs an action (press, focus, turn, back or lock), then an item's name";
    cmd.action = w[1];
    cmd.name = afterWords(text, 2);
    return "";
  }
  if (op == "pref") {
    cmd.kind = Kind::Pref;
    const auto v = args == 2 ? wholeNumber(w[2]) : std::nullopt;
    // The upper limit matters because runScript() casts the value to int.
    if (!v || *v > std::numeric_limits<int>::max()) return "'pref' needs a key and an integer, such as 'pref com.ottervane.brindlemoor.theme 1'";
    cmd.key = w[1];
    cmd.value = *v;
    return "";
  }
  if (op == "screenshot") {
    cmd.kind = Kind::Screenshot;
    if (args != 1) return "'screenshot' needs one file name";
    cmd.file = w[1];
    return "";
  }
  return "unknown command '" + op + "'";
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
  ParsedScript out;
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    // Without a '#', find() gives npos and substr() keeps the whole line. A '#' cuts the line
    // wherever it stands, so an object name cannot contain one. Trimming also removes the '\r' of
    // Windows line ends.
    const std::string text = trim(raw.substr(0, raw.find('#')));
    if (text.empty()) continue;
    ScriptCommand cmd{};
    cmd.line = lineNo;
    if (std::string err = parseLine(text, cmd); !err.empty()) {
      out.commands.clear();
      out.error = "line " + std::to_string(lineNo) + ": " + err;
      return out;
    }
    out.commands.push_back(std::move(cmd));
  }
  return out;
}

ParsedScript parseScript(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in);
}

}  // namespace bm

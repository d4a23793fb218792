#include "platform/headless/script.h"

#include <charconv>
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
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long> wholeNumber(const std::string& w) {
  long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() || v < 0) return std::nullopt;
  return v;
}

// Parses one non-empty, comment-free line; returns an error message or empty.
std::string parseLine(const std::string& text, ScriptCommand& cmd) {
  const std::vector<std::string> w = words(text);
  const std::string& op = w[0];
  const std::size_t args = w.size() - 1;
  // Everything after the command word, for object names.
  const std::string rest = trim(text.substr(text.find(op) + op.size()));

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
  if (op == "press" || op == "release" || op == "tap") {
    cmd.kind = op == "press" ? Kind::Press : op == "release" ? Kind::Release : Kind::Tap;
    if (args == 0) return "'" + op + "' needs X Y or an object name";
    if (args == 2) {
      auto x = number(w[1]), y = number(w[2]);
      // A point must be a float: a larger number would become infinity.
      auto fits = [](double v) { return std::abs(v) <= std::numeric_limits<float>::max(); };
      if (x && y && fits(*x) && fits(*y)) {
        cmd.x = float(*x);
        cmd.y = float(*y);
        return "";
      }
      if (x || y) return "'" + op + "' needs two numbers X Y, got '" + rest + "'";
    }
    cmd.name = rest;
    return "";
  }
  if (op == "back") return noArgs(Kind::Back);
  if (op == "quit") return noArgs(Kind::Quit);
  if (op == "dump") {
    cmd.kind = Kind::Dump;
    if (args > 1) return "'dump' takes at most one file name";
    if (args == 1) cmd.file = w[1];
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

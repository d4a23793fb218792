/*
 * Turns the program's arguments into a ParsedOptions and builds the usage text, both from one
 * table of options. An argument is matched to a row by name, its value comes from after an '=' or
 * from the next argument, and the row's setter checks it and writes it into the GameOptions.
 * Parsing stops at the first problem and leaves the message in the result's error. As the parser
 * and the help read the same rows, an option added to the table appears in both.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <optional>

#include "state/daily_puzzle.h"

namespace bm {

namespace {

// Returns an error message, or empty when the value was taken.
using Setter = std::function<std::string(GameOptions&, const std::string&)>;

// The table fills these fields by position, so their order matters; a new one belongs at the end
// with a default. A row with a request may leave its setter null, because the parser tests the
// request first and never reaches the setter.
struct OptionEntry {
  // Compared whole, so it includes the leading dashes.
  const char* name;
  const char* value;  // the value's name in the usage text; null for a flag
  const char* help;   // one line of --help
  Setter set;
  bool ParsedOptions::*request = nullptr;  // --help and --version: asks for something other than a run
};

// Reads a number only when it is the entire text: "12" gives 12, while "", " 12", "+12" and "12px"
// give nothing. An unsigned T refuses a minus sign too.
template <class T>
std::optional<T> whole(const std::string& s) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The error code covers text with no leading number and a number too large for T. The end check
  // catches what follows a good number: "12px" stops at the 'p'.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Makes the setter for an option stored as plain text. The empty value is refused because an empty
// field elsewhere means the option was not given, as with scriptFile and standard input.
Setter text(std::string GameOptions::*field) {
  return [field](GameOptions& o, const std::string& v) -> std::string {
    if (v.empty()) return "needs a value";
    o.*field = v;
    return "";
  };
}

const std::vector<OptionEntry>& optionEntries() {
  // Built on the first call and kept for the whole run, so the parser can hold a pointer to a row.
  static const std::vector<OptionEntry> table = {
      {"--headless", nullptr, "run without a window, driven by a script",
       [](GameOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--script", "FILE", "headless script (standard input when omitted)", text(&GameOptions::scriptFile)},
      {"--assets", "DIR", "the art, sounds and level lists (default: installed)", text(&GameOptions::assetsDir)},
      {"--levels", "DIR", "read 5x5.txt ... 9x9.txt from DIR", text(&GameOptions::levelsDir)},
      {"--data-dir", "DIR", "preferences at DIR/prefs.db, cache in DIR/cache", text(&GameOptions::dataDir)},
      {"--config", "FILE", "configuration file (see docs/services.md)", text(&GameOptions::configFile)},
      {"--social", "FILE", "headless: the social network's scripted answers",
       text(&GameOptions::socialScript)},
      {"--cp-server", "URL", "cross-promotion server, overriding the configuration",
       [](GameOptions& o, const std::string& v) -> std::string {
         if (v.empty()) return "needs a value";
         o.crossPromotionServer = v;
         return "";
       }},
      {"--seed", "N", "seed of the random numbers",
       [](GameOptions& o, const std::string& v) -> std::string {
         auto n = whole<std::uint64_t>(v);
         if (!n) return "needs a whole number, got '" + v + "'";
         o.seed = *n;
         return "";
       }},
      {"--screen", "WxH", "size in pixels (headless 1080x1920, window 540x960)",
       [](GameOptions& o, const std::string& v) -> std::string {
         // Splits at the first 'x': "540x960" gives 540 and 960. "540" has no 'x' and gives
         // neither number; "540x960x2" leaves "960x2" for the height, which is refused.
         const auto x = v.find('x');
         auto w = x == std::string::npos ? std::nullopt : whole<int>(v.substr(0, x));
         auto h = x == std::string::npos ? std::nullopt : whole<int>(v.substr(x + 1));
         if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384)
           return "needs WIDTHxHEIGHT (16 to 16384 pixels each), got '" + v + "'";
         // Both numbers have passed by now, so a bad height never leaves a new width behind.
         o.screenWidth = *w;
         o.screenHeight = *h;
         return "";
       }},
      {"--banner", "PX", "headless: pixels kept for the banner (default 0)",
       [](GameOptions& o, const std::string& v) -> std::string {
         auto n = whole<int>(v);
         if (!n || *n < 0 || *n > 4096) return "needs a number of pixels from 0 to 4096, got '" + v + "'";
         o.bannerReserve = *n;
         return "";
       }},
      {"--start-scene", "N", "opens 0 menu, 1 game, 2 packs, 3 levels, 4 tutorial",
       [](GameOptions& o, const std::string& v) -> std::string {
         auto n = whole<int>(v);
         if (!n || *n < 0 || *n > 4) return "needs a scene number from 0 to 4, got '" + v + "'";
         o.startScene = *n;
         return "";
       }},
      {"--ads", "MODE", "headless ads: loaded, never or failing",
       [](GameOptions& o, const std::string& v) -> std::string {
         if (v == "loaded")
           o.ads = AdsMode::Loaded;
         else if (v == "never")
           o.ads = AdsMode::Never;
         else if (v == "failing")
           o.ads = AdsMode::Failing;
         else
           return "needs loaded, never or failing, got '" + v + "'";
         return "";
       }},
      {"--network", "MODE", "headless network: instant (default) or live",
       [](GameOptions& o, const std::string& v) -> std::string {
         if (v == "instant")
           o.liveNetwork = false;
         else if (v == "live")
           o.liveNetwork = true;
         else
           return "needs instant or live, got '" + v + "'";
         return "";
       }},
      {"--renderer", "NAME", "window renderer: software or opengl",
       [](GameOptions& o, const std::string& v) -> std::string {
         if (v == "software")
           o.renderer = RendererKind::Software;
         else if (v == "opengl")
           o.renderer = RendererKind::OpenGL;
         else
           return "needs software or opengl, got '" + v + "'";
         return "";
       }},
      {"--date", "YYYY-MM-DD", "the daily puzzle's today (default: the clock)",
       [](GameOptions& o, const std::string& v) -> std::string {
         // Parsed into a local first, so a refused date leaves today unset and the clock in use.
         DailyPuzzle::Date d;
         if (!DailyPuzzle::parseIso(v, d)) return "needs a date as YYYY-MM-DD, got '" + v + "'";
         o.today = d;
         return "";
       }},
      {"--quit-after-frames", "N", "window: quit after N frames (for measurements)",
       [](GameOptions& o, const std::string& v) -> std::string {
         auto n = whole<long>(v);
         if (!n || *n < 1) return "needs a whole number of frames (1 or more), got '" + v + "'";
         o.quitAfterFrames = *n;
         return "";
       }},
      {"--verbose", nullptr, "the debug log on standard error too (see the README)",
       [](GameOptions& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--export", "FILE", "write the data folder's progress to FILE, exit",
       text(&GameOptions::exportFile)},
      {"--import", "FILE", "read progress (a file or a code) from FILE, exit",
       text(&GameOptions::importFile)},
      {"--help", nullptr, "print this list and exit", nullptr, &ParsedOptions::help},
      {"--version", nullptr, "print the version and exit", nullptr, &ParsedOptions::version},
  };
  return table;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i] == "-h" ? "--help" : args[i];
    std::optional<std::string> inlineValue;
    // Only an argument starting with "--" is split, and at its first '=', so "--config=a=b" has
    // the value "a=b".
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionEntry* option = nullptr;
    for (const OptionEntry& s : optionEntries())
      if (arg == s.name) option = &s;
    if (!option) {
      out.error = "unknown option '" + args[i] + "'";
      return out;
    }
    std::string value;
    if (option->value) {
      // Tests whether an '=' was there, not whether text followed it: "--seed=" passes an empty
      // value to the setter, which refuses it, and the next argument is not used up.
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Advancing i keeps the loop from reading the value as an option. It is taken even if it
        // starts with dashes.
        value = args[++i];
      } else {
        out.error = "option " + arg + " needs " + option->value;
        return out;
      }
    } else if (inlineValue) {
      out.error = "option " + arg + " takes no value";
      return out;
    }
    // Parsing goes on after a request, so a wrong argument after --help still ends in an error.
    if (option->request) {
      out.*(option->request) = true;
      continue;
    }
    // Setters run in argument order, so when an option is repeated the last value stands.
    if (std::string err = option->set(out.options, value); !err.empty()) {
      out.error = "option " + arg + " " + err;
      return out;
    }
  }
  return out;
}

std::string usageHead() {
  return "Usage: brindlemoor [OPTION]...\n"
         "A pipe puzzle: turn the tiles until the water from the house reaches every end.\n"
         "With --headless no window opens and a script drives the game.\n";
}

std::string usageText() {
  std::string u = usageHead() + "\nOptions:\n";
  for (const OptionEntry& s : optionEntries()) {
    std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
    // Pads only shorter text, since resize would cut a longer name. With the space added below,
    // the help texts line up after 25 characters.
    if (left.size() < 24) left.resize(24, ' ');
    u += left + " " + s.help + "\n";
  }
  return u;
}

}  // namespace bm

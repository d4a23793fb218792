// The command line: what --help promises is what the README documents, and the requests that
// run nothing.
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Collects the options from help lines that start with exactly two spaces and a long option; other
// lines add no name but must still fit the width.
std::set<std::string> helpOptions() {
  std::set<std::string> names;
  std::istringstream in(bm::usageText());
  const std::regex line(R"(^  (--[a-z-]+)\b.*)");
  std::smatch m;
  for (std::string l; std::getline(in, l);) {
    EXPECT_LE(l.size(), 79u) << "too wide for a terminal and the manual page: " << l;
    if (std::regex_match(l, m, line)) names.insert(m[1]);
  }
  return names;
}

std::set<std::string> readmeOptions() {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/README.md");
  std::set<std::string> names;
  bool inSection = false;
  // The name may end at a backtick or a space, so a row whose option is followed by a value inside
  // the backticks also matches.
  const std::regex row(R"(^\| `(--[a-z-]+)[ `].*)");
  std::smatch m;
  for (std::string l; std::getline(in, l);) {
    // Each "### " heading switches collecting on or off, so tables under other such headings are
    // left out.
    if (l.rfind("### ", 0) == 0) inSection = l == "### Command line";
    if (inSection && std::regex_match(l, m, row)) names.insert(m[1]);
  }
  return names;
}

TEST(Options, HelpListsEveryDocumentedOption) {
  const std::set<std::string> help = helpOptions();
  // Comparing whole sets fails in both directions: an option missing from the README or one
  // missing from the help. An unreadable README gives an empty set, which fails against any listed
  // option.
  EXPECT_EQ(help, readmeOptions());
  EXPECT_TRUE(help.count("--help") && help.count("--version"));
  EXPECT_EQ(bm::usageText().rfind(bm::usageHead(), 0), 0u) << "--help starts with the lines a bad command line shows";
}

TEST(Options, RequestsAndMistakes) {
  struct Case {
    std::vector<std::string> args;
    bool help, version;
    std::string error;  // a part of the message; empty when the line is good
  };
  // The cases include a request placed after another option, a value given to an option that takes
  // none, and an option whose value is missing.
  const Case cases[] = {
      {{"--help"}, true, false, ""},
      {{"-h"}, true, false, ""},
      {{"--version"}, false, true, ""},
      {{"--headless", "--version", "--seed", "3"}, false, true, ""},
      {{"--version=2"}, false, false, "takes no value"},
      {{"--bogus"}, false, false, "unknown option '--bogus'"},
      {{"--levels"}, false, false, "needs DIR"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its first argument, so every case needs at least one.
    SCOPED_TRACE(c.args.front());
    const bm::ParsedOptions p = bm::parseOptions(c.args);
    EXPECT_EQ(p.help, c.help);
    EXPECT_EQ(p.version, c.version);
    if (c.error.empty())
      EXPECT_TRUE(p.ok()) << p.error;
    else
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
}

}  // namespace

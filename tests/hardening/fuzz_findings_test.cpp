// Inputs the fuzzers found that once crashed or misread, kept so they stay fixed.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/script.h"

namespace bm {
namespace {

TEST(FuzzFindings, HeadlessScriptLinesOfOddWhiteSpaceOrHugeNumbers) {
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    std::size_t commands;
  };
  const Case cases[] = {
      // A line of only a vertical tab or form feed had no words and was read past its end.
      {"vertical tab line", "# x\n\v  # c\nframes 1\n", true, 1},
      {"form feed line", "\f\nback\n", true, 1},
      {"vertical tab around a command", "\vframes 2\v\n", true, 1},
      // Numbers beyond a float became an infinite pointer position.
      {"huge x", "press 1e39 960\n", false, 0},
      {"huge y", "tap 540 -4e38\n", false, 0},
      {"largest float", "release 3.4e38 0\n", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedScript s = parseScript(c.text);
    EXPECT_EQ(s.ok(), c.ok) << s.error;
    EXPECT_EQ(s.commands.size(), c.commands);
  }
}

}  // namespace
}  // namespace bm

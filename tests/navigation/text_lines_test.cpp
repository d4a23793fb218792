// Texts broken into the lines of a dialog's panel.
#include <gtest/gtest.h>

#include <sstream>

#include "screens/text_lines.h"

namespace bm {
namespace {

// Every line fits, whatever the words: a word longer than a line (a folder's path in the
// export's message) is cut, after a '/' where it has one and never inside a character.
TEST(TextLines, EveryLineFitsAndWordsLongerThanALineAreCut) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string lines;
  };
  const Case cases[] = {
      {"Progress imported.", 34, "Progress imported."},
      {"one two three", 7, "one two\nthree"},
      {"first\nsecond line", 6, "first\nsecond\nline"},
      {"Saved to /home/player/.local/share/game/progress.json.", 20,
       "Saved to\n/home/player/.local/\nshare/game/\nprogress.json."},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"/h\xc3\xa9\xc3\xa9\xc3\xa9", 3, "/h\n\xc3\xa9\n\xc3\xa9\n\xc3\xa9"},  // two-byte characters kept whole
  };
  for (const Case& c : cases) {
    const std::string out = wrapAtSpaces(c.text, c.width);
    EXPECT_EQ(out, c.lines) << c.text;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), c.width) << c.text;
  }
}

}  // namespace
}  // namespace bm

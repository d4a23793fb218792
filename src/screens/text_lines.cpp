#include "screens/text_lines.h"

#include <algorithm>
#include <string_view>

namespace bm {

std::string wrapAtSpaces(const std::string& text, std::size_t maxChars) {
  // Words found by hand rather than through a string stream: the browser links no streams.
  constexpr std::string_view kSpaces = " \t\v\f\r";
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t breakAt = std::min(text.find('\n', from), text.size());
    const std::string_view paragraph(text.data() + from, breakAt - from);
    std::string line;
    for (std::size_t at = paragraph.find_first_not_of(kSpaces); at != std::string_view::npos;
         at = paragraph.find_first_not_of(kSpaces, at)) {
      const std::size_t end = std::min(paragraph.find_first_of(kSpaces, at), paragraph.size());
      const std::string_view w = paragraph.substr(at, end - at);
      at = end;
      if (!line.empty() && line.size() + 1 + w.size() > maxChars) {
        out += line + "\n";
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += w;
    }
    out += line;
    if (breakAt >= text.size()) return out;
    out += '\n';
    from = breakAt + 1;
  }
}

}  // namespace bm

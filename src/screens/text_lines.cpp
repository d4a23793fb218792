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
      std::string_view w = paragraph.substr(at, end - at);
      at = end;
      if (!line.empty() && line.size() + 1 + w.size() > maxChars) {
        out += line + "\n";
        line.clear();
      }
      // A word longer than a whole line (a folder's path) goes in pieces: cut after a '/' where
      // it has one, and never inside a character.
      while (maxChars > 0 && w.size() > maxChars) {
        const std::size_t slash = w.substr(0, maxChars).rfind('/');
        std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : maxChars;
        while (cut > 1 && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80) --cut;
        out += std::string(w.substr(0, cut)) + "\n";
        w.remove_prefix(cut);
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

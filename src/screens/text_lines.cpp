#include "screens/text_lines.h"

#include <sstream>

namespace bm {

std::string wrapAtSpaces(const std::string& text, std::size_t maxChars) {
  std::istringstream paragraphs(text);
  std::string out;
  bool first = true;
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    if (!first) out += "\n";
    first = false;
    std::istringstream words(paragraph);
    std::string line;
    for (std::string w; words >> w;) {
      if (!line.empty() && line.size() + 1 + w.size() > maxChars) {
        out += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + w;
    }
    out += line;
  }
  return out;
}

}  // namespace bm

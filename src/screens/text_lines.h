#pragma once
// Text broken into lines for a label of a given width.
#include <cstddef>
#include <string>

namespace bm {

// The words of `text` in lines of at most `maxChars` characters where the words allow, broken at
// spaces; a line break already in the text starts a new line, and a word longer than a line is
// cut (after a '/' where it has one).
std::string wrapAtSpaces(const std::string& text, std::size_t maxChars);

}  // namespace bm

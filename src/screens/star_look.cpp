/*
 * Writes star counts as text; a row stops at `of` stars even when more were earned.
 */
#include "screens/star_look.h"

namespace bm {

std::string starRow(int earned, int of) {
  if (earned <= 0) return {};
  std::string out;
  for (int k = 0; k < of; ++k) out += k < earned ? "\u2605" : "\u2606";
  return out;
}

std::string starTotal(int earned, int of) { return "\u2605 " + std::to_string(earned) + " / " + std::to_string(of); }

}  // namespace bm

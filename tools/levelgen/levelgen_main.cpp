// levelgen --pack N --count C --seed S [--threads T]: writes a level list of C levels for
// the N x N pack to standard output (the same for any T, 1 to 6; default 6); progress goes
// to standard error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "levels/generator.h"

namespace {

int usage() {
  std::cerr << "usage: levelgen --pack 5..9 --count N --seed S [--threads 1..6] [--quiet]\n";
  return 2;
}

// Leaves out untouched and returns false for empty text, for anything left after the digits
// ("12x"), and for a value outside lo..hi, both ends included.
bool parseNumber(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a stale error would reject a good
  // number.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno || end == text || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long pack = 0, count = 0, seed = -1;
  long long threads = 6;
  bool quiet = false;
  for (int a = 1; a < argc; ++a) {
    // Moves a onto the option's value, so the loop's own ++a goes on to the next option; an option
    // that ends the command line fails before argv is read.
    auto value = [&](long long lo, long long hi, long long& out) {
      return a + 1 < argc && parseNumber(argv[++a], lo, hi, out);
    };
    if (!std::strcmp(argv[a], "--pack")) {
      if (!value(5, 9, pack)) return usage();
    } else if (!std::strcmp(argv[a], "--count")) {
      if (!value(1, 100000, count)) return usage();
    } else if (!std::strcmp(argv[a], "--seed")) {
      if (!value(0, 0x7FFFFFFFFFFFFFFFLL, seed)) return usage();
    } else if (!std::strcmp(argv[a], "--threads")) {
      if (!value(1, 6, threads)) return usage();
    } else if (!std::strcmp(argv[a], "--quiet")) {
      quiet = true;
    } else {
      return usage();
    }
  }
  // The ranges above rule out pack 0, count 0 and a negative seed, so these can only be starting
  // values, meaning a required option was not given; seed 0 is accepted.
  if (!pack || !count || seed < 0) return usage();
  auto levels = bm::levelgen::generatePack(static_cast<int>(pack), static_cast<int>(count),
                                           static_cast<std::uint64_t>(seed), [&](int done) {
                                             // For a count of 25 this lets 10, 20 and 25 through,
                                             // and the carriage return rewrites one line.
                                             if (!quiet && (done % 10 == 0 || done == count))
                                               std::fprintf(stderr, "\r%dx%d: %d/%lld levels", static_cast<int>(pack),
                                                            static_cast<int>(pack), done, count);
                                           },
                                           static_cast<int>(threads));
  if (!quiet) std::fprintf(stderr, "\n");
  std::string out = std::to_string(count) + "\n";
  for (const auto& level : levels) out += bm::levelgen::toLevelString(level.loaded) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

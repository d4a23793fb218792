// levelcheck [--count N] [--facts] FILE...: checks level lists named NxN.txt (N = 5..9);
// prints each failing level with its reason and the statistics of each pack (--facts: also
// one line per level). Exit status 1 on any failure.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "level_checker.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: levelcheck [--count N] [--facts] NxN.txt...\n";
    return 2;
  }
  int expected = 300;
  bool failed = false, facts = false;
  for (int a = 1; a < argc; ++a) {
    std::string path = argv[a];
    if (path == "--count" && a + 1 < argc) {
      expected = std::atoi(argv[++a]);
      continue;
    }
    if (path == "--facts") {
      facts = true;
      continue;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    int pack = 0;
    if (name.size() == 7 && name[1] == 'x' && name[0] == name[2] && name.substr(3) == ".txt") pack = name[0] - '0';
    if (pack < 5 || pack > 9) {
      std::cerr << path << ": the file name must be 5x5.txt ... 9x9.txt\n";
      failed = true;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ": cannot read\n";
      failed = true;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto report = bm::levelgen::checkLevelList(text.str(), pack, expected);
    for (const auto& issue : report.issues) {
      if (issue.level)
        std::printf("%dx%d level %d: %s\n", issue.pack, issue.pack, issue.level, issue.reason.c_str());
      else
        std::printf("%dx%d: %s\n", issue.pack, issue.pack, issue.reason.c_str());
    }
    if (facts) {
      std::printf("level tiles ends branches crosses par\n");
      int k = 0;
      for (const auto& f : report.facts)
        std::printf("%5d %5d %4d %8d %7d %3d\n", ++k, f.tiles, f.ends, f.branches, f.crosses, f.par);
    }
    std::fputs(bm::levelgen::formatReport(report).c_str(), stdout);
    failed = failed || !report.issues.empty();
  }
  return failed ? 1 : 0;
}

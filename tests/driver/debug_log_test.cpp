// The debug log's file: lines from before the folder was known come first, and a folder that
// cannot take the file sends every line to standard error rather than losing it.
#include "platform/debug_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DebugLog, FileTakesEarlyLinesFirstOrStandardErrorTakesAll) {
  const fs::path dir = fs::temp_directory_path() / ("bm_debug_log-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    fs::path folder;
    bool verbose;
    std::string file, stderrText;
  };
  const Case cases[] = {
      {dir, false, "early\nlate\n", ""},
      {dir, true, "early\nlate\n", "early\nlate\n"},
      {dir / "missing", false, "",
       "brindlemoor: cannot write the log " + (dir / "missing" / "brindlemoor.log").string() +
           "; it follows here\nearly\nlate\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.string() + (c.verbose ? " verbose" : ""));
    testing::internal::CaptureStderr();
    {
      bm::DebugLog log(c.verbose);
      log.line("early");
      log.openFile(c.folder.string());
      log.line("late");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
    EXPECT_EQ(fileText(c.folder / "brindlemoor.log"), c.file);
  }
  fs::remove_all(dir);
}

// A link planted at the log's name (dangling, so opening it would make its target) is moved
// aside with the run before's; the log is a new file in the data folder.
TEST(DebugLog, APlantedLinkIsNeverWrittenThrough) {
  const fs::path dir = fs::temp_directory_path() / ("bm_debug_log_link-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "outside");
  const fs::path target = dir / "outside" / "made.txt";
  fs::create_symlink(target, dir / "brindlemoor.log");
  {
    bm::DebugLog log(false);
    log.openFile(dir.string());
    log.line("line");
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::is_symlink(dir / "brindlemoor.log"));
  EXPECT_EQ(fileText(dir / "brindlemoor.log"), "line\n");
  EXPECT_TRUE(fs::is_symlink(dir / "brindlemoor.log.1"));
  fs::remove_all(dir);
}

}  // namespace

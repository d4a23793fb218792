// readWholeFile hands back a file's bytes exactly, or nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/whole_file.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

TEST(WholeFile, ReadsEveryByteAsWritten) {
  const fs::path dir = fs::temp_directory_path() / ("bm-whole-file-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string large(200000, 'x');
  for (std::size_t i = 0; i < large.size(); i += 997) large[i] = char(i % 251);
  // The third text gives its length, 18, because a plain literal would end at the NUL after three
  // characters. The empty text must come back as an empty string, which is not the same as
  // nothing.
  const std::string cases[] = {"", "one line\r\nand a bare\rreturn\n", std::string("nul\0in\xff the middle", 18), large};
  for (const std::string& bytes : cases) {
    const fs::path file = dir / "f";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const auto read = readWholeFile(file);
    ASSERT_TRUE(read.has_value()) << bytes.size() << " bytes";
    EXPECT_TRUE(*read == bytes) << bytes.size() << " bytes, read " << read->size();
  }
  EXPECT_FALSE(readWholeFile(dir / "missing").has_value());
  EXPECT_FALSE(readWholeFile(dir).has_value());  // a folder is no file
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm

// readWholeFile hands back a file's bytes exactly, or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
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

// A file larger than the limit is not read at all: a sparse file of 3 GiB took 12 s and
// 4.2 GB when a cached bundle was read whole.
TEST(WholeFile, AFileOverTheLimitIsNotRead) {
  const fs::path dir = fs::temp_directory_path() / ("bm-whole-file-limit-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "f";
  std::ofstream(file, std::ios::binary).write("1234", 4);
  struct Case {
    std::uintmax_t size;
    std::size_t limit;
    bool read;
  };
  for (const Case& c : {Case{4, 4, true}, Case{5, 4, false}, Case{3ull << 30, 4u << 20, false}}) {
    SCOPED_TRACE(c.size);
    fs::resize_file(file, c.size);
    bool tooLarge = false;
    const auto got = readWholeFile(file, c.limit, &tooLarge);
    EXPECT_EQ(got.has_value(), c.read);
    EXPECT_EQ(tooLarge, !c.read);
  }
  fs::remove_all(dir);
}

// A link planted at the name the game writes (pointing at a file outside, or at none yet)
// is replaced by the new file; nothing is written through it.
TEST(WholeFile, WritingNeverGoesThroughALink) {
  const fs::path dir = fs::temp_directory_path() / ("bm-whole-file-link-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "outside");
  const fs::path outside = dir / "outside" / "victim";
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "a link to a file" : "a dangling link");
    fs::remove(outside);
    if (targetExists) std::ofstream(outside) << "keep";
    const fs::path file = dir / "bundle.zip";
    fs::remove(file);
    fs::create_symlink(outside, file);
    ASSERT_TRUE(writeWholeFile(file, "new bytes"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readWholeFile(file), std::optional<std::string>("new bytes"));
    if (targetExists) EXPECT_EQ(readWholeFile(outside), std::optional<std::string>("keep"));
    else EXPECT_FALSE(fs::exists(outside));
  }
  std::size_t left = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++left;
  EXPECT_EQ(left, 2u);  // the file and the outside folder: no temporary file stays behind
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm

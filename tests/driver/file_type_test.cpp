// What a browser's share sheet is told a shared file is.
#include <gtest/gtest.h>

#include "platform/file_type.h"

namespace bm {
namespace {

TEST(FileType, AWildcardBecomesTheTypeOfTheFilesExtension) {
  struct Case { const char* mime; const char* file; const char* type; };
  const Case cases[] = {
      {"image/*", "/tmp/cache/vasterop.png", "image/png"},
      {"image/*", "shot.JPG", "image/jpeg"},
      {"image/png", "shot.jpg", "image/png"},    // a concrete type is kept as given
      {"image/*", "notes.txt", "image/*"},       // nothing known to put in its place
      {"image/*", "vasterop", "image/*"},
      {"text/*", "shot.png", "text/*"},          // a picture's type never answers for another kind
      {"*/*", "shot.png", "image/png"},
  };
  for (const Case& c : cases) EXPECT_EQ(concreteFileType(c.mime, c.file), c.type) << c.mime << " " << c.file;
}

}  // namespace
}  // namespace bm

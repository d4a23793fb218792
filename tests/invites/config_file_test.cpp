// The configuration file: overrides, its problems, and where it is looked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/config_file.h"
#include "platform/json/config_file.h"

namespace bm {
namespace {

// Feeds configuration text and files to the loader and checks both the returned flag and the list
// of problems it collects. A bad member costs only itself: applyConfigText still returns true,
// leaves that member at its default and names it, while a text that is not an object returns
// false. loadConfigFile tells the empty path, whose default file may be absent, from a named path,
// which must exist and parse.
TEST(ConfigFile, MembersOverrideTheDefaultsAndProblemsAreNamed) {
  Config c;
  std::vector<std::string> problems;
  EXPECT_TRUE(applyConfigText(R"({
      // comments are allowed
      "crossPromotionServer": "https://promo.example.com",
      "socialAppId": 42,
      "storeWeb": "typo.example"
    })", c, problems));
  EXPECT_EQ(c.crossPromotionServer, "https://promo.example.com");
  EXPECT_EQ(c.socialAppId, Config{}.socialAppId);
  EXPECT_EQ(c.storeWebHost, Config{}.storeWebHost);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("\"socialAppId\" must be a text"), std::string::npos);
  EXPECT_NE(problems[1].find("unknown configuration member \"storeWeb\""), std::string::npos);

  problems.clear();
  EXPECT_FALSE(applyConfigText("[\"not\", \"an object\"]", c, problems));
  EXPECT_EQ(problems.size(), 1u);
}

TEST(ConfigFile, ANamedFileMustBeUsableTheDefaultOneMayBeMissing) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("bm-config-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "brindlemoor");
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(defaultConfigPath(), (dir / "brindlemoor/config.json").string());

  Config c;
  std::vector<std::string> problems;
  EXPECT_TRUE(loadConfigFile("", c, problems));  // nothing at the default location
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(loadConfigFile((dir / "absent.json").string(), c, problems));
  EXPECT_EQ(problems.size(), 1u);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(dir / "brindlemoor/config.json") << R"({"storeWebHost": "store.example"})";
  problems.clear();
  EXPECT_TRUE(loadConfigFile("", c, problems));
  EXPECT_EQ(c.storeWebHost, "store.example");

  std::ofstream(dir / "broken.json") << "{";
  EXPECT_FALSE(loadConfigFile((dir / "broken.json").string(), c, problems));
  EXPECT_NE(problems.back().find("broken.json"), std::string::npos);

  // oldXdg is only compared with null here; a variable that was not set has to be unset again.
  if (oldXdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bm

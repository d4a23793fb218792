// An installed or unpacked tree finds its data from the program's own place, wherever it lies.
#include "app/install_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_path.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallLayout, DataBesideTheProgramOnlyWhereItHoldsTheSpriteManifest) {
  const fs::path root = bm::test::processTempPath("bm_install_layout") / "some where";
  fs::remove_all(root.parent_path());
  fs::create_directories(root / "games");
  fs::create_directories(root / "share/games/brindlemoor/art");
  const fs::path program = root / "games/brindlemoor";
  std::ofstream(program) << "";

  // No manifest yet: a build folder's program, which keeps the source tree's assets.
  EXPECT_EQ(bm::installedDataDir(program, "../share/games/brindlemoor"), "");
  std::ofstream(root / "share/games/brindlemoor/art/sprites.json") << "{}";
  EXPECT_EQ(bm::installedDataDir(program, "../share/games/brindlemoor"),
            (root / "share/games/brindlemoor").string());
  EXPECT_EQ(bm::installedDataDir({}, "../share/games/brindlemoor"), "");
  fs::remove_all(root.parent_path());
}

}  // namespace

/*
 * Sets the XDG variables and HOME, then checks which folders are worked out from them. One suite
 * feeds single values through the lookup of a user's folder; the other runs the ordered search
 * over the user's own and the shared data folders. The environment belongs to the whole process,
 * so both suites set the variables they rely on before they call the code. The search also depends
 * on what exists on disk, so its paths lie below a scratch folder.
 */
#include "host/xdg_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/data_folder.h"
#include "tests/support/environment.h"
#include "tests/support/scratch_folder.h"

namespace tollory {
namespace {

namespace fs = std::filesystem;

using testing::SetOrUnset;

struct FolderCase {
  const char* name;
  const char* value;  // of XDG_CONFIG_HOME; nullptr: unset
  const char* home;   // nullptr: unset
  // Empty when neither variable holds an absolute path.
  const char* expected;
};

class XdgUserFolderTest : public ::testing::TestWithParam<FolderCase> {};

// The settings folder and the data folder take their user's place this one way, so a relative
// value never puts a file under the working folder.
TEST_P(XdgUserFolderTest, TakesOnlyAnAbsoluteValueElseTheHomeFolder) {
  const FolderCase& c = GetParam();
  SetOrUnset("XDG_CONFIG_HOME", c.value);
  SetOrUnset("HOME", c.home);
  // The second argument is joined to the home folder only: "conf" with /home/clerk gives
  // /home/clerk/.config, while "/srv/conf" is taken whole, with no .config added.
  EXPECT_EQ(XdgUserFolder("XDG_CONFIG_HOME", ".config"), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgUserFolderTest,
    ::testing::Values(FolderCase{"Absolute", "/srv/conf", "/home/clerk", "/srv/conf"},
                      FolderCase{"Unset", nullptr, "/home/clerk", "/home/clerk/.config"},
                      FolderCase{"Empty", "", "/home/clerk", "/home/clerk/.config"},
                      FolderCase{"Relative", "conf", "/home/clerk", "/home/clerk/.config"},
                      FolderCase{"DotRelative", "./conf", "/home/clerk", "/home/clerk/.config"},
                      FolderCase{"NoHome", "conf", nullptr, ""},
                      FolderCase{"RelativeHome", nullptr, "clerk", ""},
                      FolderCase{"AbsoluteWithoutHome", "/srv/conf", nullptr, "/srv/conf"}),
    [](const auto& info) { return std::string(info.param.name); });

class DataFolderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("HOME", (root.path() / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", "share", 1);  // relative: not set
    // Gives "relative:<root>/a::<root>/b". The relative entry and the empty one between the two
    // colons must both be dropped, which leaves a, then b.
    const std::string dirs =
        "relative:" + (root.path() / "a").string() + "::" + (root.path() / "b").string();
    ::setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }

  fs::path Own() const { return root.path() / "home/.local/share/Tavo Project"; }
  fs::path Shared(const char* entry) const { return root.path() / entry / "Tavo Project"; }

  testing::ScratchFolder root;
};

TEST_F(DataFolderSearchTest, LooksInTheUsersPlaceThenEachAbsoluteSharedPlace) {
  // This test creates none of the three folders: the search lists places whether or not they
  // exist.
  EXPECT_EQ(DataFolderSearch(), (std::vector<fs::path>{Own(), Shared("a"), Shared("b")}));
}

TEST_F(DataFolderSearchTest, ReadsTheFirstPlaceThatIsAFolder) {
  // Nothing there yet: the user's own place, where the program looked first.
  EXPECT_EQ(DataFolder(), Own());
  // Folders appear from the last place to the first, so each new one has to win over those already
  // there. Made in the opposite order, the first would hide the others.
  fs::create_directories(Shared("b"));
  EXPECT_EQ(DataFolder(), Shared("b"));
  fs::create_directories(Shared("a"));
  EXPECT_EQ(DataFolder(), Shared("a"));
  fs::create_directories(Own());
  EXPECT_EQ(DataFolder(), Own());
}

}  // namespace
}  // namespace tollory

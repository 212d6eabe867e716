/*
 * Runs FindProgramOnPath against real files on disk. Each case builds a small tree in a scratch
 * folder, turns its shorthand into a search path and makes the tree's root the working folder
 * before it searches. The fixture's SetUp creates the scratch folder and sets root_, on which both
 * Make and SearchPath depend, and TearDown removes it again.
 */
#include "host/path_search.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace tollory {
namespace {

namespace fs = std::filesystem;

// Only an Executable may be found; the search has to pass over the other two even when the name
// matches.
enum class Kind { Executable, NotExecutable, Folder };

struct Entry {
  // Empty for the root itself, which is the working folder during the search.
  std::string folder;
  std::string name;
  Kind kind = Kind::Executable;
};

struct PathCase {
  const char* name;
  std::vector<Entry> entries;
  std::string path;      // folders as names under the test's root, or as written when relative
  std::string expected;  // folder/name under the root, "" for none
};
// Names the case in test listings rather than dumping its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class FindProgramOnPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    scratch_.emplace();
    root_ = scratch_->path();
  }
  void TearDown() override { scratch_.reset(); }

  // The folder kind returns early, as it has no content to write. Folders normally carry execute
  // permission too, so that case shows that the search cannot go by permission alone.
  void Make(const Entry& entry) {
    const fs::path folder = root_ / entry.folder;
    fs::create_directories(folder);
    const fs::path file = folder / entry.name;
    if (entry.kind == Kind::Folder) {
      fs::create_directories(file);
      return;
    }
    // The stream is a temporary, so the file is written and closed before its permissions change.
    // These replace the old ones: 0740 for an executable, 0600 otherwise.
    std::ofstream(file) << "#!/bin/sh\n";
    fs::permissions(file, entry.kind == Kind::Executable
                              ? fs::perms::owner_all | fs::perms::group_read
                              : fs::perms::owner_read | fs::perms::owner_write);
  }

  // "@x" stands for the absolute folder x under the root; anything else is kept as written.
  std::string SearchPath(const std::string& spec) const {
    // Empty parts must survive, as they are what some cases test. For ":" the loop runs with start
    // 0 and again with start 1, which equals the size, and gives ":" back; with < in place of <=
    // the second part and its colon would be lost.
    std::string out;
    std::size_t start = 0;
    while (start <= spec.size()) {
      // The last part has no colon after it, so find returns npos and the minimum turns that into
      // the end of the text.
      const std::size_t end = std::min(spec.find(':', start), spec.size());
      std::string part = spec.substr(start, end - start);
      if (!part.empty() && part.front() == '@') part = (root_ / part.substr(1)).string();
      if (start > 0) out += ':';
      out += part;
      start = end + 1;
    }
    return out;
  }

  // Optional so that SetUp and TearDown decide when the folder is made and removed.
  std::optional<testing::ScratchFolder> scratch_;
  fs::path root_;
};

TEST_P(FindProgramOnPathTest, FindsTheFirstProgramInItsOrder) {
  const PathCase& c = GetParam();
  for (const Entry& entry : c.entries) Make(entry);
  // Relative folders would resolve here, so skipping them is what the cases show.
  fs::current_path(root_);

  const std::string found = FindProgramOnPath(kSysInfoPrograms, SearchPath(c.path));
  // Nothing found is an empty string. Joining root_ with an empty name would give the root's own
  // path instead.
  EXPECT_EQ(found, c.expected.empty() ? std::string() : (root_ / c.expected).string());
}

// The order of the programs counts first, that of the folders second: hardinfo in b beats
// kinfocenter in a, although a is searched earlier. In RelativeFoldersAreSkipped, ".", "rel" and
// the empty part would all lead to a hardinfo if they were resolved, yet the lshw-gtk in the
// absolute folder b is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindProgramOnPathTest,
    ::testing::Values(PathCase{"OnlyOne", {{"a", "cpu-x"}}, "@a", "a/cpu-x"},
                      PathCase{"ProgramOrderBeatsFolderOrder",
                               {{"a", "kinfocenter"}, {"b", "hardinfo"}},
                               "@a:@b",
                               "b/hardinfo"},
                      PathCase{"FolderOrderForTheSameProgram",
                               {{"a", "hardinfo"}, {"b", "hardinfo"}},
                               "@b:@a",
                               "b/hardinfo"},
                      PathCase{
                          "LastOfTheList", {{"a", "lshw-gtk"}, {"a", "other"}}, "@a", "a/lshw-gtk"},
                      PathCase{"NotExecutableIsPassedOver",
                               {{"a", "hardinfo", Kind::NotExecutable}, {"b", "kinfocenter"}},
                               "@a:@b",
                               "b/kinfocenter"},
                      PathCase{"FolderOfThatNameIsPassedOver",
                               {{"a", "hardinfo", Kind::Folder}, {"a", "cpu-x"}},
                               "@a",
                               "a/cpu-x"},
                      PathCase{"TrailingSlash", {{"a", "hardinfo"}}, "@a/", "a/hardinfo"},
                      PathCase{"EmptyFolderIsNotTheWorkingFolder", {{"", "hardinfo"}}, ":", ""},
                      PathCase{"RelativeFoldersAreSkipped",
                               {{"", "hardinfo"}, {"rel", "hardinfo"}, {"b", "lshw-gtk"}},
                               ".:rel::@b",
                               "b/lshw-gtk"},
                      PathCase{"EmptyPath", {{"a", "hardinfo"}}, "", ""},
                      PathCase{"NoneOfThem", {{"a", "top"}}, "@a", ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory

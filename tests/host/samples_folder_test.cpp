#include "host/samples_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

struct SamplesCase {
  const char* name;
  std::vector<std::string> folders;  // made under the test's root
  std::vector<std::string> files;    // plain files made under the root
  std::string programFolder;         // "@x" is the folder x under the root, else as written
  std::string installed;             // the relative place, as the program passes it
  std::string source;                // "@x" under the root, "" for none
  std::string expected;              // folder under the root, "" for none
};
void PrintTo(const SamplesCase& c, std::ostream* os) { *os << c.name; }

class SamplesFolderTest : public ::testing::TestWithParam<SamplesCase> {
 protected:
  void SetUp() override {
    scratch_.emplace();
    root_ = scratch_->path();
  }
  void TearDown() override { scratch_.reset(); }

  fs::path Under(const std::string& spec) const {
    if (!spec.empty() && spec.front() == '@') return root_ / spec.substr(1);
    return spec;
  }

  std::optional<testing::ScratchFolder> scratch_;
  fs::path root_;
};

TEST_P(SamplesFolderTest, FindsTheFirstPlaceThatIsAFolder) {
  const SamplesCase& c = GetParam();
  for (const std::string& folder : c.folders) fs::create_directories(root_ / folder);
  for (const std::string& file : c.files) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << "not a folder\n";
  }
  // A relative program folder would resolve here, so skipping it is what the cases show.
  fs::current_path(root_);

  const fs::path found = SamplesFolder(Under(c.programFolder), {c.installed, Under(c.source)});
  EXPECT_EQ(found, c.expected.empty() ? fs::path() : root_ / c.expected);
}

constexpr const char* kInstalled = "../share/tollory-shoes/samples";

INSTANTIATE_TEST_SUITE_P(
    Cases, SamplesFolderTest,
    ::testing::Values(
        // The installed place wins, written without the "bin/.." detour.
        SamplesCase{"InstalledBesideTheProgram",
                    {"usr/bin", "usr/share/tollory-shoes/samples", "src/data"},
                    {},
                    "@usr/bin",
                    kInstalled,
                    "@src/data",
                    "usr/share/tollory-shoes/samples"},
        SamplesCase{"BuildTreeFallsBackToTheSources",
                    {"build/bin", "src/data"},
                    {},
                    "@build/bin",
                    kInstalled,
                    "@src/data",
                    "src/data"},
        SamplesCase{"NeitherExists", {"build/bin"}, {}, "@build/bin", kInstalled, "@src/data", ""},
        SamplesCase{"AFileIsNoFolder",
                    {"usr/bin"},
                    {"usr/share/tollory-shoes/samples", "src/data"},
                    "@usr/bin",
                    kInstalled,
                    "@src/data",
                    ""},
        SamplesCase{"NoSourceFolderGiven",
                    {"usr/bin", "usr/share/tollory-shoes/samples"},
                    {},
                    "@usr/bin",
                    kInstalled,
                    "",
                    "usr/share/tollory-shoes/samples"},
        // The working folder has nothing to do with the program: the relative place is passed
        // over and the source folder found.
        SamplesCase{"RelativeProgramFolderSkipsTheRelativePlace",
                    {"usr/share/tollory-shoes/samples", "src/data"},
                    {},
                    "usr/bin",
                    kInstalled,
                    "@src/data",
                    "src/data"}),
    [](const ::testing::TestParamInfo<SamplesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tollory

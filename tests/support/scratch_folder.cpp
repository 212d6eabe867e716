#include "tests/support/scratch_folder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tollory::testing {
namespace {

std::filesystem::path NewFolder() {
  std::random_device random;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        temporary / ("tollory-test-" + std::to_string(random()) + std::to_string(random()));
    // Made by this call and no other: a name another test took is passed over.
    if (std::filesystem::create_directory(folder)) return folder;
  }
  throw std::runtime_error("no scratch folder could be made in " + temporary.string());
}

}  // namespace

ScratchFolder::ScratchFolder()
    : path_(NewFolder()), workingFolder_(std::filesystem::current_path()) {}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::current_path(workingFolder_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tollory::testing

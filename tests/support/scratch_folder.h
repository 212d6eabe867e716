#pragma once

#include <filesystem>

namespace tollory::testing {

// A fresh empty folder of its own in the temporary folder, removed with everything in it when
// the object goes. The working folder is put back as well, for cases that change it. Tests
// running side by side each get a folder of their own.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path workingFolder_;
};

}  // namespace tollory::testing

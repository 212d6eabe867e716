#pragma once

#include <string>

namespace tollory {

// Tells whether a file is present at a path, spelled as the host spells paths.
class FileChecker {
 public:
  virtual ~FileChecker() = default;
  virtual bool FileExists(const std::string& path) = 0;
};

// Asks the file system itself; a folder of that name does not count as a file.
class DiskFileChecker : public FileChecker {
 public:
  bool FileExists(const std::string& path) override;
};

}  // namespace tollory

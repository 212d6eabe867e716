#pragma once

#include "host/file_checker.h"

namespace tollory {

// The file-existence test with the wide call: our paths are UTF-8, which Windows' 8-bit file
// calls (and std::filesystem's narrow paths there) would read in the active code page instead.
class Win32FileChecker final : public FileChecker {
 public:
  bool FileExists(const std::string& path) override;
};

}  // namespace tollory

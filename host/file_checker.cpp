/*
 * Answers from the disk's state at the moment of the call.
 */
#include "host/file_checker.h"

#include <filesystem>
#include <system_error>

namespace tollory {

bool DiskFileChecker::FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // Given an error code, a failed lookup yields false instead of throwing.
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace tollory

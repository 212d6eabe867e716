#include "core/data_file.h"

#include <system_error>

#include "core/data_file_error.h"

namespace tollory {

std::ifstream OpenDataFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw DataFileError(DataFileError::Kind::Missing, file, {}, "the file does not exist");
  }
  if (std::filesystem::is_directory(status)) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, "this is a folder, not a file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, "the file cannot be opened");
  }
  return in;
}

}  // namespace tollory

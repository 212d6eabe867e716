#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/byte_source.h"

namespace tollory {

inline constexpr const char* kAdultPricesFileName = "Adultprices.txt";
inline constexpr const char* kChildPricesFileName = "Childprices.txt";
inline constexpr const char* kPasswordFileName = "Password.txt";

// The most a data file may hold; past it the file is refused, and so is a file that grows past
// it while it is read. A whole spreadsheet (1,048,576 rows of six short fields) saves to about
// 70 MB, so 128 MiB is far beyond any price file and is read in about three seconds.
inline constexpr std::uintmax_t kMaxPriceFileBytes = std::uintmax_t{128} << 20;
// Only the first field of the password file is read, at most 4,096 characters.
inline constexpr std::uintmax_t kMaxPasswordFileBytes = std::uintmax_t{1} << 20;

// A size as messages give it: "128 MiB", "1 MiB", or in bytes when it is no whole MiB.
std::string SizeText(std::uintmax_t bytes);

// An open data file, read in blocks.
class DataFile final : public ByteSource {
 public:
  // Takes the file over; it is closed with this.
  explicit DataFile(std::FILE* file);
  ~DataFile() override;

 private:
  bool Fill() override;
  bool Restart() override;

  std::FILE* file_;
  std::unique_ptr<char[]> block_;
};

// Opens a data file for reading; throws DataFileError (Missing or Unreadable) when it cannot:
// it is not there, it is a folder, it is not a regular file once links are followed (a pipe, a
// device or a socket, whose reading could wait or never end), it holds more than `maxBytes`,
// or the system does not open it. Only a regular file is opened, so opening never waits.
DataFile OpenDataFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Whether a data file is, through links or under another name, the password file of its data
// folder, or a link to a password file of any other folder.
bool IsAPasswordFile(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

}  // namespace tollory

#include "core/data_file.h"

#include <string>
#include <system_error>

#include "core/data_file_error.h"
#include "core/open_for_reading.h"

namespace tollory {
namespace {

// Why a file that is there cannot be read as a data file; empty when it can.
std::string NotARegularFile(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::regular:
      return {};
    case file_type::directory:
      return "this is a folder, not a file";
    case file_type::fifo:
      return "this is a named pipe, not a regular file";
    case file_type::character:
    case file_type::block:
      return "this is a device, not a regular file";
    case file_type::socket:
      return "this is a socket, not a regular file";
    default:
      return "this is not a regular file";
  }
}

// A price file of the five brands is read at once, and a large one in few reads.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

DataFile::DataFile(std::FILE* file) : file_(file), block_(new char[kBlockBytes]) {
  // The blocks are read into block_ straight away, without a second buffer of the C library.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

DataFile::~DataFile() { std::fclose(file_); }

bool DataFile::Fill() {
  const std::size_t got = std::fread(block_.get(), 1, kBlockBytes, file_);
  if (got == 0) {
    if (std::ferror(file_)) MarkFailed();
    return false;
  }
  Hold(block_.get(), block_.get() + got);
  return true;
}

bool DataFile::Restart() {
  if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
  std::clearerr(file_);
  return true;
}

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  if (bytes > 0 && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

DataFile OpenDataFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  // The type after links are followed, so a link to a pipe or to /dev/zero is refused as what
  // it leads to. It is checked before the file is opened, since opening a pipe waits for a
  // writer; the C library opens no other way. A file that grows once opened is still held to
  // `maxBytes` by its readers.
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw DataFileError(DataFileError::Kind::Missing, file, {}, "the file does not exist");
  }
  if (error) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, "the file cannot be opened");
  }
  if (const std::string reason = NotARegularFile(status.type()); !reason.empty()) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, reason);
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > maxBytes) {
    throw DataFileError(
        DataFileError::Kind::Unreadable, file, {},
        "the file is larger than " + SizeText(maxBytes) + ", far more than a data file holds");
  }
  std::FILE* const opened = OpenForReading(file);
  if (opened == nullptr) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, "the file cannot be opened");
  }
  return DataFile(opened);
}

bool IsAPasswordFile(const std::filesystem::path& file, const std::filesystem::path& dataFolder) {
  std::error_code error;
  // A hard link too: the same file by its identity, not its name.
  if (std::filesystem::equivalent(file, dataFolder / kPasswordFileName, error) && !error)
    return true;
  const auto target = std::filesystem::canonical(file, error);
  return !error && target.filename() == kPasswordFileName;
}

}  // namespace tollory

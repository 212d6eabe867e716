#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tollory {

// A place in a data file, from 1; 0 when the fault is not at one place.
struct FilePosition {
  int line = 0;
  int column = 0;
};

// Why a data file could not be used: it names the file, where the record at fault begins,
// the line where the reading of that record stopped when it is another one (0 otherwise),
// and what is wrong.
class DataFileError : public std::runtime_error {
 public:
  enum class Kind { Missing, Unreadable, Malformed };

  DataFileError(Kind kind, std::filesystem::path file, FilePosition where, std::string problem,
                int stopLine = 0);

  Kind kind() const { return kind_; }
  const std::filesystem::path& file() const { return file_; }
  // Where the record at fault begins.
  FilePosition where() const { return where_; }
  const std::string& problem() const { return problem_; }
  // "line 3, column 1", "line 3, column 1 to line 5", or "" when there is no place.
  std::string Place() const;

 private:
  Kind kind_;
  std::filesystem::path file_;
  FilePosition where_;
  int stopLine_;
  std::string problem_;
};

}  // namespace tollory

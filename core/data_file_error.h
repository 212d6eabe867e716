#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tollory {

// Why a data file could not be used: it names the file, the line (0 when the fault is not on
// one line) and what is wrong.
class DataFileError : public std::runtime_error {
 public:
  enum class Kind { Missing, Unreadable, Malformed };

  DataFileError(Kind kind, std::filesystem::path file, int line, std::string problem);

  Kind kind() const { return kind_; }
  const std::filesystem::path& file() const { return file_; }
  int line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  Kind kind_;
  std::filesystem::path file_;
  int line_;
  std::string problem_;
};

}  // namespace tollory

#include "core/data_file_error.h"

#include <utility>

namespace tollory {
namespace {

std::string Describe(const std::filesystem::path& file, int line, const std::string& problem) {
  std::string text = "\"" + file.string() + "\"";
  if (line > 0) text += ", line " + std::to_string(line);
  return text + ": " + problem;
}

}  // namespace

DataFileError::DataFileError(Kind kind, std::filesystem::path file, int line, std::string problem)
    : std::runtime_error(Describe(file, line, problem)),
      kind_(kind),
      file_(std::move(file)),
      line_(line),
      problem_(std::move(problem)) {}

}  // namespace tollory

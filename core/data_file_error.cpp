/*
 * Composes the message of a data file error once, at construction, from path, place and problem,
 * and keeps the parts so that the place can be given again alone.
 */
#include "core/data_file_error.h"

#include <utility>

#include "core/path_text.h"

namespace tollory {
namespace {

// A stop line equal to the starting line becomes 0, which PlaceText() leaves out.
int OtherLine(FilePosition where, int stopLine) { return stopLine != where.line ? stopLine : 0; }

std::string PlaceText(FilePosition where, int stopLine) {
  if (where.line <= 0) return {};
  std::string text = "line " + std::to_string(where.line);
  if (where.column > 0) text += ", column " + std::to_string(where.column);
  if (stopLine > 0) text += " to line " + std::to_string(stopLine);
  return text;
}

std::string Describe(const std::filesystem::path& file, const std::string& place,
                     const std::string& problem) {
  std::string text = "\"" + PathText(file) + "\"";
  if (!place.empty()) text += ", " + place;
  return text + ": " + problem;
}

}  // namespace

// The base class is initialised first, so the message is made before `file` and `problem` are
// moved into the members.
DataFileError::DataFileError(Kind kind, std::filesystem::path file, FilePosition where,
                             std::string problem, int stopLine)
    : std::runtime_error(Describe(file, PlaceText(where, OtherLine(where, stopLine)), problem)),
      kind_(kind),
      file_(std::move(file)),
      where_(where),
      stopLine_(OtherLine(where, stopLine)),
      problem_(std::move(problem)) {}

std::string DataFileError::Place() const { return PlaceText(where_, stopLine_); }

}  // namespace tollory

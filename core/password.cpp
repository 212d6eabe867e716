#include "core/password.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/data_file.h"
#include "core/data_file_error.h"
#include "core/field_reader.h"
#include "core/read_number.h"

namespace tollory {
namespace {

DataFileError Unusable(const std::filesystem::path& file, FilePosition where, std::string problem) {
  return DataFileError(DataFileError::Kind::Malformed, file, where, std::move(problem));
}

// The significant digits of a number's text: its digits before any exponent, without the zeros
// that lead or trail them ("-0012.50e3" gives "125").
std::string SignificantDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits.push_back(c);
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

// A number in the host's plain form: up to 15 significant digits, no grouping, no trailing
// zeros, the given decimal separator, and "E+nn" / "E-nn" for very large or small values.
std::string PlainNumberText(double value, std::string_view decimalSeparator) {
  if (value == 0.0) return "0";  // no "-0"
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  std::string text(buffer.data(), result.ptr);
  std::string out;
  out.reserve(text.size() + decimalSeparator.size());
  for (char c : text) {
    if (c == '.') {
      out += decimalSeparator;
    } else if (c == 'e') {
      out += 'E';
    } else {
      out += c;
    }
  }
  // to_chars writes at least two exponent digits ("1e+20"), as the host's form does.
  return out;
}

}  // namespace

StoredPassword ReadStoredPassword(ByteSource& in, const std::filesystem::path& file) {
  FieldReader reader(in, kMaxPasswordFileBytes);
  Field field;
  const bool got = reader.FirstField(field);
  if (reader.ReadFailed()) {
    throw DataFileError(DataFileError::Kind::Unreadable, file, {}, "the file could not be read");
  }
  if (reader.ReadTooLong()) {
    throw Unusable(file, {},
                   "the file holds no password within its first " +
                       SizeText(kMaxPasswordFileBytes) + ", far more than a password file holds");
  }
  if (!got) throw Unusable(file, {}, "the file holds no password");
  const FilePosition where{field.line, field.column};
  if (!field.closed) throw Unusable(file, where, "the quoted password has no closing quote");
  if (field.tooLong) {
    throw Unusable(file, where,
                   "the password is longer than " + std::to_string(FieldReader::kMaxFieldLength) +
                       " characters");
  }
  return StoredPassword{field.text, field.quoted};
}

StoredPassword ReadStoredPassword(const std::filesystem::path& file) {
  DataFile in = OpenDataFile(file, kMaxPasswordFileBytes);
  return ReadStoredPassword(in, file);
}

bool PasswordMatches(std::string_view typed, const StoredPassword& stored,
                     std::string_view decimalSeparator) {
  if (!stored.quoted) {
    // A number whose plain form would lose digits the owner wrote (more than the host's number
    // keeps, or beyond its range) stands as it is written.
    const auto number = ReadNumber(stored.text, DataFileNumberFormat());
    if (number && std::isfinite(*number)) {
      std::string plain = PlainNumberText(*number, decimalSeparator);
      if (SignificantDigits(plain) == SignificantDigits(stored.text)) return typed == plain;
    }
  }
  return typed == stored.text;
}

}  // namespace tollory

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/byte_source.h"

namespace tollory {

// The first field of the password file, as the field reader gives it.
struct StoredPassword {
  std::string text;
  bool quoted = false;
};

// Reads the first field of the password text; throws DataFileError when there is no usable
// one (no field at all, an unclosed quote, an over-long one), so that a broken file can never
// be matched. An empty field ("" or an empty first field) is the empty password.
StoredPassword ReadStoredPassword(ByteSource& in, const std::filesystem::path& file);
StoredPassword ReadStoredPassword(const std::filesystem::path& file);

// Exact, case-sensitive comparison. An unquoted stored field that reads as a number is
// compared in its plain number form, so a stored "007" is matched by "7"; one whose plain form
// would not keep its significant digits ("12345678901234567") is compared as written.
bool PasswordMatches(std::string_view typed, const StoredPassword& stored,
                     std::string_view decimalSeparator);

}  // namespace tollory

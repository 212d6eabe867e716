#pragma once

#include <filesystem>
#include <fstream>

namespace tollory {

inline constexpr const char* kAdultPricesFileName = "Adultprices.txt";
inline constexpr const char* kChildPricesFileName = "Childprices.txt";
inline constexpr const char* kPasswordFileName = "Password.txt";

// Opens a data file for reading; throws DataFileError (Missing or Unreadable) when it cannot.
std::ifstream OpenDataFile(const std::filesystem::path& file);

}  // namespace tollory

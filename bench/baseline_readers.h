#pragma once

#include <cstdint>
#include <filesystem>

namespace tollory::bench {

// The floors the loader is measured against. Both read the file in 64 KiB blocks, as the
// loader does, where the loader then takes it byte by byte from its block.

// Counts the LF bytes with memchr.
std::uint64_t CountLineEnds(const std::filesystem::path& file);

struct SplitSummary {
  std::uint64_t fields = 0;
  std::int64_t sum = 0;  // of every field that starts with a whole number
};

// The simplest parser that could read a price file: split at commas and line ends with memchr,
// convert each field with std::from_chars. No quotes, no blanks, no records, no checks.
SplitSummary SplitFields(const std::filesystem::path& file);

}  // namespace tollory::bench

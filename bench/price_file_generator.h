#pragma once

#include <cstdint>
#include <filesystem>

namespace tollory::bench {

// Writes a price file of whole records, at least `bytes` long: the five brands in several
// spellings and some unknown ones, quoted and plain, whole and fractional prices, some records
// spread over lines and some blank lines. Every record loads without an error. The same seed
// gives the same bytes. Written in blocks, so memory does not grow with `bytes`.
void WritePriceFile(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t seed = 1);

}  // namespace tollory::bench

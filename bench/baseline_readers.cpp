/*
 * Reads a file block by block and does as little as possible with the bytes. Line ends can be
 * counted in each block by itself, but splitting needs whole lines, so SplitFields carries an
 * unfinished line to the front of the next block. SplitLine adds each line's figures to one
 * running summary.
 */
#include "bench/baseline_readers.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <vector>

namespace tollory::bench {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// The range excludes the LF. Empty fields are not counted, and a number may have text after it:
// "12,,3x" gives 2 fields and the sum 15.
void SplitLine(const char* first, const char* last, SplitSummary& summary) {
  if (last > first && last[-1] == '\r') --last;
  while (first < last) {
    const void* found = std::memchr(first, ',', static_cast<std::size_t>(last - first));
    const char* end = found ? static_cast<const char*>(found) : last;
    if (end > first) {
      ++summary.fields;
      int value = 0;
      if (std::from_chars(first, end, value).ec == std::errc()) summary.sum += value;
    }
    first = end + 1;
  }
}

}  // namespace

std::uint64_t CountLineEnds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> block(kBlockSize);
  std::uint64_t count = 0;
  // The last, short block makes read() fail although it delivered bytes; gcount() keeps it from
  // being lost.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    const char* p = block.data();
    const char* const end = p + in.gcount();
    while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      ++count;
      p = static_cast<const char*>(found) + 1;
    }
  }
  return count;
}

SplitSummary SplitFields(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> block(kBlockSize);
  SplitSummary summary;
  std::size_t kept = 0;  // the start of a line cut off by the previous block
  for (;;) {
    in.read(block.data() + kept, static_cast<std::streamsize>(block.size() - kept));
    const auto got = static_cast<std::size_t>(in.gcount());
    const char* p = block.data();
    const char* const end = p + kept + got;
    // There is always room for at least one byte, so nothing read means the end; what was kept is
    // a last line without LF.
    if (got == 0) {
      SplitLine(p, end, summary);
      return summary;
    }
    while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      SplitLine(p, static_cast<const char*>(found), summary);
      p = static_cast<const char*>(found) + 1;
    }
    kept = static_cast<std::size_t>(end - p);
    if (kept == block.size()) {  // a line longer than a block: split what there is
      SplitLine(p, end, summary);
      kept = 0;
    }
    // The ranges can overlap: 40000 kept bytes move from offset 25536 to 0.
    std::memmove(block.data(), p, kept);
  }
}

}  // namespace tollory::bench

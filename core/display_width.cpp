/*
 * Maps a code point to its terminal columns through two sorted tables of inclusive ranges.
 * DisplayWidth answers codes below 0x300 at once, then searches kZeroWidth, then kWide, and gives
 * 1 to a code found in neither.
 */
#include "core/display_width.h"

#include <algorithm>
#include <iterator>

namespace tollory {
namespace {

struct Range {
  unsigned first;
  unsigned last;
};

// In order, so that a binary search finds them.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}};

// InRanges needs this table sorted and free of overlaps too.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x2E80, 0x303E},  {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},  {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], unsigned code) {
  // Finds the first range starting after the code, so only the range before it can match: 0x0301
  // falls in 0x0300-0x036F, while 0x0400 reaches that same range but lies past its end.
  const auto* after = std::upper_bound(std::begin(ranges), std::end(ranges), code,
                                       [](unsigned c, const Range& r) { return c < r.first; });
  return after != std::begin(ranges) && code <= std::prev(after)->last;
}

}  // namespace

int DisplayWidth(unsigned code) {
  if (code < 0x300) return 1;
  if (InRanges(kZeroWidth, code)) return 0;
  return InRanges(kWide, code) ? 2 : 1;
}

}  // namespace tollory

/*
 * Builds random price records in a memory block of about 64 KiB and writes out block after block
 * until the file reaches the asked size. One generator, seeded once, feeds every choice in turn,
 * so adding, dropping or reordering a draw changes the bytes that follow.
 */
#include "bench/price_file_generator.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tollory::bench {
namespace {

// xorshift64*: fast, and the same numbers on every machine.
class Random {
 public:
  // A zero state would stay zero for ever, so the lowest bit is forced on; seeds 2 and 3 therefore
  // give the same file.
  explicit Random(std::uint64_t seed) : state_(seed | 1) {}
  std::uint32_t Below(std::uint32_t limit) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>(((state_ * 0x2545F4914F6CDD1DULL) >> 32) % limit);
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 12> kBrandTexts = {
    "Adidas", "Reebok", "Nike",  "Etonic", "Converse",    "NIKE",
    "adidas", "Puma",   "Asics", "Fila",   "New Balance", "Saucony"};

void AppendPrice(std::string& out, Random& random) {
  out += std::to_string(random.Below(400));
  if (random.Below(8) == 0) out += ".5";
}

void AppendRecord(std::string& out, Random& random) {
  const std::string_view brand = kBrandTexts[random.Below(kBrandTexts.size())];
  const bool quoted = random.Below(4) != 0;
  if (quoted) out += '"';
  out += brand;
  if (quoted) out += '"';
  // One record in ten spreads over three lines, as a record may: a line end in place of a
  // comma.
  const bool spread = random.Below(10) == 0;
  for (int i = 0; i < 5; ++i) {
    // A spread record breaks after the brand and after the second price, leaving lines of one, two
    // and three fields.
    out += spread && (i == 0 || i == 2) ? "\r\n" : ",";
    AppendPrice(out, random);
  }
  out += "\r\n";
  if (random.Below(50) == 0) out += "\r\n";
}

}  // namespace

void WritePriceFile(const std::filesystem::path& file, std::uint64_t bytes, std::uint64_t seed) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  Random random(seed);
  std::string block;
  std::uint64_t written = 0;
  // The size is checked between records, so the last one may run past `bytes` but is never cut;
  // zero bytes gives an empty file.
  while (written < bytes) {
    block.clear();
    while (block.size() < 64 * 1024 && written + block.size() < bytes) AppendRecord(block, random);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    written += block.size();
  }
  // A failed write leaves the stream failed, so this one check covers every block.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tollory::bench

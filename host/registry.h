#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tollory {

// The three registry calls the system-information search makes, with 8-bit texts.
class Registry {
 public:
  using Key = std::uintptr_t;
  static constexpr Key kLocalMachine = 0x80000002u;
  static constexpr std::uint32_t kTypeText = 1;    // REG_SZ
  static constexpr std::uint32_t kTypeNumber = 4;  // REG_DWORD
  static constexpr std::size_t kBufferSize = 1024;

  virtual ~Registry() = default;
  // Opens `path` under `root` for reading; false when it cannot.
  virtual bool Open(Key root, const std::string& path, Key& opened) = 0;
  // Reads the value into `data` (at most `capacity` bytes), giving its type; false when the
  // value is missing or does not fit.
  virtual bool Query(Key key, const std::string& valueName, std::size_t capacity,
                     std::vector<unsigned char>& data, std::uint32_t& type) = 0;
  virtual void Close(Key key) = 0;
};

}  // namespace tollory

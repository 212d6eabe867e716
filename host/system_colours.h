#pragma once

#include <cstdint>
#include <optional>

namespace tollory {

// The host's system colours by index (10 and 15 are the ones the program uses), as RGB laid
// out 0x00BBGGRR; nothing for an index the host does not have.
class SystemColours {
 public:
  virtual ~SystemColours() = default;
  virtual std::optional<std::uint32_t> Rgb(int index) const = 0;
};

}  // namespace tollory

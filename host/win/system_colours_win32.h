#pragma once

#include "host/system_colours.h"

namespace tollory {

// The system colours of the Windows desktop (GetSysColor).
class Win32SystemColours final : public SystemColours {
 public:
  std::optional<std::uint32_t> Rgb(int index) const override;
};

}  // namespace tollory

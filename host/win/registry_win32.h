#pragma once

#include "host/registry.h"

namespace tollory {

// The Windows registry through RegOpenKeyExA, RegQueryValueExA and RegCloseKey.
//
// Our texts are UTF-8 and the 8-bit calls speak the active ANSI code page, so key and value
// names are converted on the way in (a name the code page cannot hold fails rather than open
// a look-alike), and text values on the way out. The way out converts inside Query, byte for
// byte over everything the call returned, a terminating NUL included, so the caller still
// sees whether the stored text ended in NUL. The capacity limits both the code-page bytes the
// call may return and the UTF-8 handed back.
class Win32Registry final : public Registry {
 public:
  // Root keys are passed as their 32-bit numbers, like kLocalMachine.
  static constexpr Key kCurrentUser = 0x80000001u;

  bool Open(Key root, const std::string& path, Key& opened) override;
  bool Query(Key key, const std::string& valueName, std::size_t capacity,
             std::vector<unsigned char>& data, std::uint32_t& type) override;
  void Close(Key key) override;
};

}  // namespace tollory

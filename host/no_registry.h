#pragma once

#include "host/registry.h"

namespace tollory {

// The registry of a host that has none: no key can be opened, so nothing is ever found there.
class NoRegistry : public Registry {
 public:
  bool Open(Key, const std::string&, Key&) override { return false; }
  bool Query(Key, const std::string&, std::size_t, std::vector<unsigned char>&,
             std::uint32_t&) override {
    return false;
  }
  void Close(Key) override {}
};

}  // namespace tollory

#pragma once

#include <string>

namespace tollory {

// Starts a program by its full path, with no shell in between; false when it did not start.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual bool Start(const std::string& path) = 0;
};

}  // namespace tollory

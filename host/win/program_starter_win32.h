#pragma once

#include "host/program_starter.h"

namespace tollory {

// Starts a program with CreateProcessW, window shown normally. No shell and no command-line
// parsing stand in between: the path is the module to run, and it must be absolute.
class Win32ProgramStarter final : public ProgramStarter {
 public:
  // `path` is UTF-8.
  bool Start(const std::string& path) override;
};

}  // namespace tollory

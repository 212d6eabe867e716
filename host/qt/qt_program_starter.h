#pragma once

#include "host/program_starter.h"

namespace tollory {

// Starts a program detached from this one, by its full path, with no arguments and no shell,
// so nothing in the path is ever read as a command.
class QtProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::string& path) override;
};

}  // namespace tollory

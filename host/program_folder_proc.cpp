#include <system_error>

#include "host/program_folder.h"

namespace tollory {

// The kernel keeps the program's own file as a link under /proc.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace tollory

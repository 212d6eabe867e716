/*
 * Finds a program by cutting a PATH text into its absolute folders and testing name after name in
 * them until an executable regular file turns up.
 */
#include "host/path_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tollory {
namespace {

std::vector<std::string> AbsoluteFolders(std::string_view searchPath) {
  std::vector<std::string> folders;
  std::size_t start = 0;
  // "/bin::/usr/bin" gives starts 0, 5 and 6; the empty entry at 5 is dropped, and start 15 passes
  // the size of 14.
  while (start <= searchPath.size()) {
    const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
    const std::string_view folder = searchPath.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
    start = end + 1;
  }
  return folders;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // Folders can carry execute permission too, hence the test for a regular file.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgramOnPath(std::span<const std::string_view> names,
                              std::string_view searchPath) {
  const std::vector<std::string> folders = AbsoluteFolders(searchPath);
  // Names outrank folders: the first name in the last folder beats the second name in the first.
  for (const std::string_view name : names) {
    for (const std::string& folder : folders) {
      std::string candidate = folder;
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (IsExecutableFile(candidate)) return candidate;
    }
  }
  return {};
}

std::string FindSysInfoOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  return FindProgramOnPath(kSysInfoPrograms, path);
}

}  // namespace tollory

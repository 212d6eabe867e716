#include <cstdlib>
#include <string>
#include <system_error>

#include "host/data_folder.h"

namespace tollory {
namespace {

constexpr const char* kFolderName = "Tavo Project";

// An XDG variable counts only when it is set to an absolute path.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path DataFolder() {
  std::filesystem::path home = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (home.empty()) {
    const std::filesystem::path user = AbsoluteFromEnvironment("HOME");
    if (!user.empty()) home = user / ".local" / "share";
  }
  const std::filesystem::path own = home.empty() ? std::filesystem::path() : home / kFolderName;
  if (!own.empty() && IsFolder(own)) return own;

  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = (dirs != nullptr && *dirs != '\0') ? dirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::filesystem::path entry(list.substr(start, end - start));
    if (entry.is_absolute() && IsFolder(entry / kFolderName)) return entry / kFolderName;
    start = end + 1;
  }
  // Nothing exists yet: the user's own place is where the program looked first.
  return own.empty() ? std::filesystem::path(kFolderName) : own;
}

}  // namespace tollory

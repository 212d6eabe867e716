#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include "host/data_folder.h"
#include "host/xdg_folders.h"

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

// The user's own place for the data folder; empty without a home folder.
std::filesystem::path OwnDataFolder() {
  const std::filesystem::path home = XdgUserFolder("XDG_DATA_HOME", ".local/share");
  return home.empty() ? home : home / kFolderName;
}

}  // namespace

std::filesystem::path XdgUserFolder(const char* variable, const char* underHome) {
  const std::filesystem::path own = AbsoluteFromEnvironment(variable);
  if (!own.empty()) return own;
  const std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  return home.empty() ? std::filesystem::path() : home / underHome;
}

std::vector<std::filesystem::path> DataFolderSearch() {
  std::vector<std::filesystem::path> places;
  if (std::filesystem::path own = OwnDataFolder(); !own.empty()) places.push_back(own);

  const char* dirs = std::getenv("XDG_DATA_DIRS");
  const std::string list =
      (dirs != nullptr && *dirs != '\0') ? dirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::filesystem::path entry(list.substr(start, end - start));
    if (entry.is_absolute()) places.push_back(entry / kFolderName);
    start = end + 1;
  }
  return places;
}

std::filesystem::path DataFolder() {
  for (const std::filesystem::path& place : DataFolderSearch()) {
    std::error_code error;
    if (std::filesystem::is_directory(place, error)) return place;
  }
  // Nothing exists yet: the user's own place is where the program looked first. Without a home
  // folder there is no such place, and the name alone is all there is to say.
  const std::filesystem::path own = OwnDataFolder();
  return own.empty() ? std::filesystem::path(kFolderName) : own;
}

}  // namespace tollory

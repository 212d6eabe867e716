/*
 * Finds a system-information program and starts it, trying a recorded full path, then a recorded
 * folder, then the host's own finder. Both registry lookups go through GetKeyValue, which opens a
 * key, reads one value, turns its bytes into text and closes the key again. The first place that
 * yields a program decides the result: if starting it fails, later places are not tried.
 */
#include "host/sys_info.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace tollory {
namespace {

// Closes an opened key on every way out, an exception from the registry included.
class OpenKey {
 public:
  OpenKey(Registry& registry, Registry::Key key) : registry_(registry), key_(key) {}
  ~OpenKey() { registry_.Close(key_); }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

 private:
  Registry& registry_;
  Registry::Key key_;
};

// A 32-bit registry number is stored little-endian, whatever the host's byte order.
std::string NumberText(const std::vector<unsigned char>& data) {
  // Bytes 02 01 00 00 give 0x0102, so "258". Missing bytes count as zero and those after the
  // fourth are ignored.
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < data.size() && i < 4; ++i) {
    number |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  }
  return std::to_string(number);
}

// Registry texts are usually stored with their terminating NUL, but not always.
std::string TextOf(const std::vector<unsigned char>& data) {
  std::size_t size = data.size();
  // At most one NUL goes; the size test keeps empty data from being indexed.
  if (size > 0 && data[size - 1] == '\0') --size;
  return std::string(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
}

bool TryStartSysInfo(Registry& registry, FileChecker& files, ProgramStarter& starter,
                     const OwnSysInfoFinder& ownSysInfo) {
  std::string path;
  if (GetKeyValue(registry, Registry::kLocalMachine, kSysInfoPathKey, kSysInfoPathValue, path)) {
    return starter.Start(path);
  }
  std::string folder;
  if (GetKeyValue(registry, Registry::kLocalMachine, kSysInfoFolderKey, kSysInfoFolderValue,
                  folder)) {
    const std::string program = folder + kSysInfoProgramName;
    // A recorded folder without the program in it falls through to the host's own finder.
    if (files.FileExists(program)) return starter.Start(program);
  }
  // The finder is optional, and calling an empty std::function would throw.
  if (ownSysInfo) {
    const std::string own = ownSysInfo();
    if (!own.empty()) return starter.Start(own);
  }
  return false;
}

}  // namespace

bool GetKeyValue(Registry& registry, Registry::Key root, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal) {
  Registry::Key key = 0;
  if (!registry.Open(root, keyName, key)) {
    keyVal.clear();
    return false;
  }
  // Made only after Open succeeded, so a key that never opened is not closed.
  const OpenKey closer(registry, key);

  std::vector<unsigned char> data;
  std::uint32_t type = 0;
  // The size is checked here as well, so the limit holds whatever the Registry implementation
  // returns.
  if (!registry.Query(key, subKeyRef, Registry::kBufferSize, data, type) ||
      data.size() > Registry::kBufferSize) {
    keyVal.clear();
    return false;
  }
  if (type == Registry::kTypeText) {
    keyVal = TextOf(data);
  } else if (type == Registry::kTypeNumber) {
    keyVal = NumberText(data);
  }
  return true;
}

bool StartSysInfo(Registry& registry, FileChecker& files, ProgramStarter& starter,
                  const OwnSysInfoFinder& ownSysInfo) {
  // A std::exception from the registry, file checker, starter or finder becomes a plain false.
  try {
    return TryStartSysInfo(registry, files, starter, ownSysInfo);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tollory

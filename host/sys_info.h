#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/file_checker.h"
#include "host/program_starter.h"
#include "host/registry.h"

namespace tollory {

// Where the system-information program is recorded in the registry.
inline constexpr const char* kSysInfoPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kSysInfoPathValue = "PATH";
inline constexpr const char* kSysInfoFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* kSysInfoFolderValue = "MSINFO";
inline constexpr const char* kSysInfoProgramName = "\\MSINFO32.EXE";

// This host's own place for a system-information program, asked when the registry names none:
// gives the program's full path, or "" when the host has none.
using OwnSysInfoFinder = std::function<std::string()>;

// Reads the value `subKeyRef` of the key `keyName` under `root` into `keyVal`: a text value as
// its text, a 32-bit number as its decimal text; any other type leaves `keyVal` as it was.
// False, with `keyVal` emptied, when the key cannot be opened or the value cannot be read
// (one longer than the registry buffer included).
bool GetKeyValue(Registry& registry, Registry::Key root, const std::string& keyName,
                 const std::string& subKeyRef, std::string& keyVal);

// Starts the host's system-information program: the path the registry records, else the
// program in the folder it records, else the host's own one. True when one was started; false
// when anything went wrong, finding nothing included, which the caller tells the user of.
bool StartSysInfo(Registry& registry, FileChecker& files, ProgramStarter& starter,
                  const OwnSysInfoFinder& ownSysInfo = {});

}  // namespace tollory

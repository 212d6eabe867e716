#pragma once

#include <filesystem>
#include <memory>

#include "host/file_checker.h"
#include "host/program_starter.h"
#include "host/registry.h"
#include "host/sys_info.h"
#include "host/system_colours.h"

namespace tollory {

// The host services that differ from one platform to the next, owned together.
struct PlatformServices {
  std::unique_ptr<Registry> registry;
  std::unique_ptr<ProgramStarter> programStarter;
  std::unique_ptr<FileChecker> files;
  std::unique_ptr<SystemColours> systemColours;
  // Where the price files and the password file are kept.
  std::filesystem::path dataFolder;
  // Where the host looks for a system-information program when the registry names none;
  // empty when it has no such place.
  OwnSysInfoFinder ownSysInfo;
};

// The set of the platform this program is built for. On Windows: the registry, CreateProcess,
// the wide file check, GetSysColor and c:\Tavo Project. Elsewhere: no registry, the toolkit's
// program start, the disk's file check, the desktop palette, the XDG data folder and a search
// of PATH for a system-information program.
PlatformServices MakePlatformServices();

}  // namespace tollory

#pragma once

#include <filesystem>
#include <memory>

#include "host/file_checker.h"
#include "host/program_starter.h"
#include "host/registry.h"
#include "host/settings_store.h"
#include "host/sys_info.h"
#include "host/system_colours.h"

namespace tollory {

// The host services that differ from one platform to the next, owned together.
struct PlatformServices {
  std::unique_ptr<Registry> registry;
  std::unique_ptr<ProgramStarter> programStarter;
  std::unique_ptr<FileChecker> files;
  std::unique_ptr<SystemColours> systemColours;
  std::unique_ptr<SettingsStore> settings;
  // Where the price files and the password file are kept.
  std::filesystem::path dataFolder;
  // Where the host looks for a system-information program when the registry names none;
  // empty when it has no such place.
  OwnSysInfoFinder ownSysInfo;
};

// The set of the platform this program is built for. On Windows: the registry, CreateProcess,
// the wide file check, GetSysColor, settings in the registry and c:\Tavo Project. Elsewhere:
// no registry, the toolkit's program start, the disk's file check, the desktop palette,
// settings files in the user's XDG configuration folder, the XDG data folder and a search of
// PATH for a system-information program. Defined in host/qt/platform_windows.cpp or
// host/qt/platform_desktop.cpp, whichever the build compiles.
PlatformServices MakePlatformServices();

}  // namespace tollory

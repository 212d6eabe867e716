/*
 * Assembles the host services for Windows: Win32 classes for the registry, programs, files and
 * colours, and the Qt settings store in its registry mode.
 */
#include "host/data_folder.h"
#include "host/platform_services.h"
#include "host/qt/qt_settings_store.h"
#include "host/win/file_checker_win32.h"
#include "host/win/program_starter_win32.h"
#include "host/win/registry_win32.h"
#include "host/win/system_colours_win32.h"

namespace tollory {

// The values fill the struct by position, so their order matters; the last, empty here, holds the
// path search on other desktops.
PlatformServices MakePlatformServices() {
  // The registry is where Windows records its system-information program.
  return PlatformServices{std::make_unique<Win32Registry>(),
                          std::make_unique<Win32ProgramStarter>(),
                          std::make_unique<Win32FileChecker>(),
                          std::make_unique<Win32SystemColours>(),
                          std::make_unique<QtSettingsStore>(QtSettingsStore::InRegistry{}),
                          DataFolder(),
                          {}};
}

}  // namespace tollory

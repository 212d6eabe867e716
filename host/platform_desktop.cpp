/*
 * Puts together the host services of a desktop without a registry, where each registry lookup
 * fails.
 */
#include "host/data_folder.h"
#include "host/no_registry.h"
#include "host/path_search.h"
#include "host/platform_services.h"
#include "host/qt/palette_system_colours.h"
#include "host/qt/qt_program_starter.h"

namespace tollory {

PlatformServices MakePlatformServices() {
  // The data folder is settled once, here; the PATH search goes in as a function and reads PATH
  // whenever it is called.
  return PlatformServices{std::make_unique<NoRegistry>(),
                          std::make_unique<QtProgramStarter>(),
                          std::make_unique<DiskFileChecker>(),
                          std::make_unique<PaletteSystemColours>(),
                          DataFolder(),
                          &FindSysInfoOnPath};
}

}  // namespace tollory

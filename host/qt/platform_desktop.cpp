#include <QString>

#include "core/path_text.h"
#include "host/data_folder.h"
#include "host/no_registry.h"
#include "host/path_search.h"
#include "host/platform_services.h"
#include "host/qt/palette_system_colours.h"
#include "host/qt/qt_program_starter.h"
#include "host/qt/qt_settings_store.h"
#include "host/xdg_folders.h"

namespace tollory {

PlatformServices MakePlatformServices() {
  // The settings folder follows the data folder's rule, so a relative XDG_CONFIG_HOME never
  // puts the settings file under the working folder.
  const QString settingsFolder =
      QString::fromStdString(PathText(XdgUserFolder("XDG_CONFIG_HOME", ".config")));
  return PlatformServices{std::make_unique<NoRegistry>(),
                          std::make_unique<QtProgramStarter>(),
                          std::make_unique<DiskFileChecker>(),
                          std::make_unique<PaletteSystemColours>(),
                          std::make_unique<QtSettingsStore>(settingsFolder),
                          DataFolder(),
                          &FindSysInfoOnPath};
}

}  // namespace tollory

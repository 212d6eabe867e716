#pragma once

#include <QLocale>
#include <filesystem>

#include "host/sys_info.h"

namespace tollory {

class Clock;
class ColourDialog;
class FileChecker;
class MessageSink;
class ProgramStarter;
class Registry;
class SettingsStore;
class SystemColours;

// The host services the main window reaches the platform through.
struct MainWindowServices {
  MessageSink& messages;
  const Clock& clock;
  QLocale locale;
  std::filesystem::path dataFolder;
  SettingsStore& settings;
  ColourDialog& colourDialog;
  const SystemColours& systemColours;
  // What the About dialog looks for the system-information program with.
  Registry& registry;
  ProgramStarter& programStarter;
  FileChecker& files;
  OwnSysInfoFinder ownSysInfo;
  // Where the sample data files are, for the start-up message; empty when unknown. Its own
  // initialiser lets the services be listed without it and no warning.
  std::filesystem::path samplesFolder{};
};

}  // namespace tollory

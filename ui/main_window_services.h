#pragma once

#include <QLocale>
#include <filesystem>

namespace tollory {

class Clock;
class ColourDialog;
class MessageSink;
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
};

}  // namespace tollory

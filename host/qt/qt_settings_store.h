#pragma once

#include <QString>

#include "host/settings_store.h"

namespace tollory {

// The user's settings, kept by QSettings: in the registry (HKEY_CURRENT_USER\Software\VB and
// VBA Program Settings\<application>, a subkey for each section), or as one INI file per
// application ("<application>.conf") in a folder. Which one the program uses is chosen with
// the other platform services (host/platform_services.h): the registry on Windows, elsewhere
// the user's configuration folder.
//
// Write answers true only once the new text is known to be stored: the registry is read back
// after the write; an INI file is replaced only by a copy that QSettings saved and that was
// read back from the disk (host/qt/ini_setting_write.h), and what a killed earlier write left
// beside it goes first, as it goes before each read. A file that is no regular file (a pipe, a
// device) is never opened: it reads as absent, and a write to it fails. On false, what was
// stored before stays.
class QtSettingsStore : public SettingsStore {
 public:
  // The store of Windows programs in the registry.
  struct InRegistry {};
  explicit QtSettingsStore(InRegistry);
  // INI files in `folder`.
  explicit QtSettingsStore(QString folder);

  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override;
  bool Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& text) override;

 private:
  QString FilePath(const std::string& application) const;

  QString folder_;
  bool registry_ = false;
};

}  // namespace tollory

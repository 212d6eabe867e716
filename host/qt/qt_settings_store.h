#pragma once

#include <QString>

#include "host/settings_store.h"

namespace tollory {

// The user's settings, kept by QSettings. The default store is the user's own: on Windows the
// registry (HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>, a subkey
// for each section), elsewhere one INI file per application ("<application>.conf") in the
// user's configuration folder. The one given a folder keeps such INI files in that folder on
// every platform.
//
// Write answers true only once the new text is known to be stored: the registry is read back
// after the write; an INI file is replaced only by a copy that QSettings saved and that was
// read back from the disk (host/qt/ini_setting_write.h), and what a killed earlier write left
// beside it goes first, as it goes before each read. A file that is no regular file (a pipe, a
// device) is never opened: it reads as absent, and a write to it fails. On false, what was
// stored before stays.
class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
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

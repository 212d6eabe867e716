#pragma once

#include <QString>

#include "host/settings_store.h"

namespace tollory {

// The user's settings store. The default one is the user's own: on Windows the user's registry
// hive, elsewhere one INI file per application ("<application>.conf") in the user's
// configuration folder. The one given a folder keeps those files in that folder on every
// platform. The files stay readable by QSettings' IniFormat.
//
// A file is never written in place: the whole new content goes to a temporary file that only
// replaces the old one once every byte of it has been written and flushed, and the new text is
// then read back. So a full disk or an unwritable folder makes Write return false and leaves
// the previous file as it was.
class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  explicit QtSettingsStore(QString folder);

  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override;
  bool Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& text) override;

  // The file that holds `application`'s settings; empty when the registry holds them or the
  // name cannot be a file name.
  QString FilePath(const std::string& application) const;

 private:
  QString folder_;
  bool registry_ = false;
};

}  // namespace tollory

#include "host/qt/qt_settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>
#include <utility>

#include "host/qt/ini_setting_write.h"

namespace tollory {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// How QSettings names a key in a section; an empty section is the top level.
QString SettingsKey(const std::string& section, const std::string& key) {
  return FromUtf8(section.empty() ? key : section + "/" + key);
}

// The text under `key`; nothing when it is absent or holds something other than one text (a
// list or a typed value).
std::optional<QString> TextIn(const QSettings& settings, const QString& key) {
  const QVariant value = settings.value(key);
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

// Where Windows keeps per-user settings stored by application, section and key.
QString RegistryPath(const QString& application) {
  return "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\" + application;
}

// One registry value is replaced in one step by the registry itself; the read-back is real,
// since QSettings keeps no copy of the registry between instances.
bool WriteToRegistry(const QString& application, const QString& key, const QString& text) {
  {
    QSettings settings(RegistryPath(application), QSettings::NativeFormat);
    settings.setValue(key, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) return false;
  }
  const QSettings settings(RegistryPath(application), QSettings::NativeFormat);
  return TextIn(settings, key) == text;
}

// Whether there is an INI file at `path` for QSettings to read: a regular one once links are
// followed. Reading a pipe or a device could block or never end, and where there is no file
// there is nothing to read (QSettings is not even started, which at start-up is memory saved).
bool HasFileToRead(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace

QtSettingsStore::QtSettingsStore(InRegistry) : registry_(true) {}

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

// Empty when the name cannot be a file name.
QString QtSettingsStore::FilePath(const std::string& application) const {
  const QString name = FromUtf8(application);
  const bool fileName = !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/') &&
                        !name.contains(u'\\');
  if (folder_.isEmpty() || !fileName) return {};
  return QDir(folder_).filePath(name + ".conf");
}

std::string QtSettingsStore::Read(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) {
  std::optional<QString> value;
  if (registry_) {
    value = TextIn(QSettings(RegistryPath(FromUtf8(application)), QSettings::NativeFormat),
                   SettingsKey(section, key));
  } else if (const QString path = FilePath(application); !path.isEmpty()) {
    // The program reads its settings at start-up: what a killed write left goes then.
    RemoveInterruptedWrites(path);
    if (HasFileToRead(path))
      value = TextIn(QSettings(path, QSettings::IniFormat), SettingsKey(section, key));
  }
  return value ? value->toStdString() : fallback;
}

bool QtSettingsStore::Write(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& text) {
  if (registry_) {
    return WriteToRegistry(FromUtf8(application), SettingsKey(section, key), FromUtf8(text));
  }
  const QString path = FilePath(application);
  if (path.isEmpty() || !QDir().mkpath(folder_)) return false;
  RemoveInterruptedWrites(path);
  return WriteIniSetting(path, SettingsKey(section, key), FromUtf8(text));
}

}  // namespace tollory

#include "host/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <optional>
#include <utility>

#include "host/qt/ini_text.h"

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace tollory {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The file's whole content; nothing when it exists but cannot be read.
std::optional<QByteArray> ReadAll(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return QByteArray();
  if (!info.isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

std::optional<QString> ReadFromFile(const QString& path, const QString& section,
                                    const QString& key) {
  const std::optional<QByteArray> data = ReadAll(path);
  if (!data) return std::nullopt;
  return ini::FindValue(*data, section, key);
}

// commit() syncs too but does not say when that fails, and a disk may report that it is full
// only then.
bool SyncedToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
  return ::fsync(file.handle()) == 0 || errno == EINVAL;
#else
  Q_UNUSED(file);
  return true;
#endif
}

bool WriteToFile(const QString& folder, const QString& path, const QString& section,
                 const QString& key, const QString& text) {
  // Other settings in a file that cannot be read would be lost by writing over it.
  const std::optional<QByteArray> current = ReadAll(path);
  if (!current) return false;
  if (!QDir().mkpath(folder)) return false;

  const QByteArray updated = ini::WithValue(*current, section, key, text);
  QSaveFile file(path);
  // Unbuffered, so that every write reaches the temporary file at once and reports its own
  // failure: bytes that only fail in the flush inside commit() do not stop it from renaming a
  // short file over the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(updated) != updated.size() || !SyncedToDisk(file)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  // The last word: the file now in place holds the new text.
  return ReadFromFile(path, section, key) == text;
}

#ifdef Q_OS_WIN
// Where Windows keeps per-user settings stored by application, section and key.
QString RegistryPath(const QString& application) {
  return "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\" + application;
}

std::optional<QString> ReadFromRegistry(const QString& application, const QString& name) {
  const QSettings settings(RegistryPath(application), QSettings::NativeFormat);
  const QVariant value = settings.value(name);
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

bool WriteToRegistry(const QString& application, const QString& name, const QString& text) {
  {
    QSettings settings(RegistryPath(application), QSettings::NativeFormat);
    settings.setValue(name, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) return false;
  }
  return ReadFromRegistry(application, name) == text;
}
#endif

}  // namespace

QtSettingsStore::QtSettingsStore()
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) {
#ifdef Q_OS_WIN
  registry_ = true;
#endif
}

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString QtSettingsStore::FilePath(const std::string& application) const {
  const QString name = FromUtf8(application);
  const bool fileName = !name.isEmpty() && name != "." && name != ".." && !name.contains(u'/') &&
                        !name.contains(u'\\');
  if (registry_ || folder_.isEmpty() || !fileName) return {};
  return QDir(folder_).filePath(name + ".conf");
}

std::string QtSettingsStore::Read(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) {
  std::optional<QString> value;
#ifdef Q_OS_WIN
  if (registry_) value = ReadFromRegistry(FromUtf8(application), FromUtf8(section + "/" + key));
#endif
  const QString path = FilePath(application);
  if (!path.isEmpty()) value = ReadFromFile(path, FromUtf8(section), FromUtf8(key));
  return value ? value->toStdString() : fallback;
}

bool QtSettingsStore::Write(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& text) {
#ifdef Q_OS_WIN
  if (registry_)
    return WriteToRegistry(FromUtf8(application), FromUtf8(section + "/" + key), FromUtf8(text));
#endif
  const QString path = FilePath(application);
  if (path.isEmpty()) return false;
  return WriteToFile(folder_, path, FromUtf8(section), FromUtf8(key), FromUtf8(text));
}

}  // namespace tollory

#include "host/qt/ini_setting_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tollory {
namespace {

// A copy is named like the file with ".XXXXXX" added, the six letters QTemporaryFile picks;
// while QSettings writes a copy it keeps its own save file (six more letters) and lock file
// beside it.
QRegularExpression LeftoverName(const QString& fileName) {
  return QRegularExpression(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(fileName) + R"(\.[A-Za-z]{6}(\.[A-Za-z]{6}|\.lock)?)"));
}

// A new empty file beside `path`, named as a copy, removed when this goes unless it was renamed
// away. QTemporaryFile names and makes it but lets go of it at once: on Windows a file that a
// live QTemporaryFile stands for cannot be replaced.
class Copy {
 public:
  explicit Copy(const QString& path) {
    QTemporaryFile file(path + ".XXXXXX");
    file.setAutoRemove(false);
    if (file.open()) name_ = file.fileName();
  }
  ~Copy() {
    if (!name_.isEmpty()) QFile::remove(name_);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  bool made() const { return !name_.isEmpty(); }
  const QString& name() const { return name_; }
  // Its file now has another name, or another file has its name.
  void Renamed() { name_.clear(); }

 private:
  QString name_;
};

// The file's whole content: empty when there is no file, nothing when it cannot be read.
std::optional<QByteArray> Content(const QFileInfo& file) {
  if (!file.exists() && !file.isSymLink()) return QByteArray();
  if (!file.isFile()) return std::nullopt;
  QFile in(file.filePath());
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = in.readAll();
  if (in.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

bool PutContent(const QString& path, const QByteArray& data) {
  QFile out(path);
  // Unbuffered, so that a write that fails says so here and not in a flush nobody checks.
  return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(data) == data.size();
}

// QSettings flushes its file but does not say whether that reached the disk, and a disk may
// report that it is full only then.
bool SyncedToDisk(const QString& path) {
#if defined(Q_OS_WIN)
  // QFile opens files there with no C library descriptor to sync: Windows' own handle it is.
  const HANDLE file =
      CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                  GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(file) != 0;
  CloseHandle(file);
  return flushed;
#else
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
#if defined(Q_OS_UNIX)
  // EINVAL: a file system that has nothing to sync.
  return ::fsync(file.handle()) == 0 || errno == EINVAL;
#else
  return true;
#endif
#endif
}

// Replaces `to` when it exists, in one step.
bool Rename(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
  // The C library's rename does not replace a file there; Windows itself does, when asked.
  return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                     reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  std::error_code error;
  std::filesystem::rename(QFileInfo(from).filesystemFilePath(), QFileInfo(to).filesystemFilePath(),
                          error);
  return !error;
#endif
}

// QSettings answers from what it last read of a file for as long as the file's size and time
// (to the millisecond) look unchanged. A new file written in the same millisecond as the one it
// replaces is dated a millisecond later, so that the next reader reads it.
bool LaterThan(const QString& path, const QString& replaced) {
  const QDateTime old = QFileInfo(replaced).lastModified();
  if (!old.isValid() || QFileInfo(path).lastModified() != old) return true;
  QFile file(path);
  return file.open(QIODevice::ReadWrite) &&
         file.setFileTime(old.addMSecs(1), QFileDevice::FileModificationTime);
}

}  // namespace

bool WriteIniSetting(const QString& path, const QString& key, const QString& text) {
  const std::optional<QByteArray> current = Content(QFileInfo(path));
  if (!current) return false;

  Copy copy(path);
  if (!copy.made() || !PutContent(copy.name(), *current)) return false;
  if (QFileInfo::exists(path)) QFile::setPermissions(copy.name(), QFileInfo(path).permissions());
  {
    QSettings settings(copy.name(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return false;
    settings.setValue(key, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) return false;
  }
  if (!SyncedToDisk(copy.name())) return false;

  // A fresh QSettings on the same name would answer from what this process wrote as long as
  // the file's size and time look unchanged; under a name it has never seen, it reads the disk.
  Copy checked(path);
  if (!checked.made() || !Rename(copy.name(), checked.name())) return false;
  copy.Renamed();
  {
    const QSettings settings(checked.name(), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (settings.status() != QSettings::NoError || value.typeId() != QMetaType::QString ||
        value.toString() != text) {
      return false;
    }
  }
  if (!LaterThan(checked.name(), path) || !Rename(checked.name(), path)) return false;
  checked.Renamed();
  return true;
}

void RemoveInterruptedWrites(const QString& path) {
  const QFileInfo file(path);
  const QRegularExpression leftover = LeftoverName(file.fileName());
  const QFileInfoList entries =
      file.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort);
  for (const QFileInfo& entry : entries) {
    if (leftover.match(entry.fileName()).hasMatch()) QFile::remove(entry.filePath());
  }
}

}  // namespace tollory

#include "host/qt/ini_setting_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_WIN
#include <io.h>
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

// A new empty file beside `path`, named as a copy; removed when it goes unless it was renamed.
std::unique_ptr<QTemporaryFile> NewCopy(const QString& path) {
  auto copy = std::make_unique<QTemporaryFile>(path + ".XXXXXX");
  if (!copy->open()) return nullptr;
  copy->close();
  return copy;
}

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

bool PutContent(QTemporaryFile& copy, const QByteArray& data) {
  QFile out(copy.fileName());
  // Unbuffered, so that a write that fails says so here and not in a flush nobody checks.
  return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(data) == data.size();
}

// QSettings flushes its file but does not say whether that reached the disk, and a disk may
// report that it is full only then.
bool SyncedToDisk(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
#if defined(Q_OS_UNIX)
  // EINVAL: a file system that has nothing to sync.
  return ::fsync(file.handle()) == 0 || errno == EINVAL;
#elif defined(Q_OS_WIN)
  return ::_commit(file.handle()) == 0;
#else
  return true;
#endif
}

// Replaces `to` when it exists, in one step.
bool Rename(const QString& from, const QString& to) {
  std::error_code error;
  std::filesystem::rename(QFileInfo(from).filesystemFilePath(), QFileInfo(to).filesystemFilePath(),
                          error);
  return !error;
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

  const std::unique_ptr<QTemporaryFile> copy = NewCopy(path);
  if (!copy || !PutContent(*copy, *current)) return false;
  if (QFileInfo::exists(path)) copy->setPermissions(QFileInfo(path).permissions());
  {
    QSettings settings(copy->fileName(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return false;
    settings.setValue(key, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) return false;
  }
  if (!SyncedToDisk(copy->fileName())) return false;

  // A fresh QSettings on the same name would answer from what this process wrote as long as
  // the file's size and time look unchanged; under a name it has never seen, it reads the disk.
  const std::unique_ptr<QTemporaryFile> checked = NewCopy(path);
  if (!checked || !Rename(copy->fileName(), checked->fileName())) return false;
  {
    const QSettings settings(checked->fileName(), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (settings.status() != QSettings::NoError || value.typeId() != QMetaType::QString ||
        value.toString() != text) {
      return false;
    }
  }
  if (!LaterThan(checked->fileName(), path)) return false;
  return Rename(checked->fileName(), path);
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

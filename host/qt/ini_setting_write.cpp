#include "host/qt/ini_setting_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tollory {
namespace {

// A copy is named like the file with ".XXXXXX" added, the six letters QTemporaryFile picks.
// While QSettings saves a copy it keeps its own lock file beside it, and a temporary file of
// six more letters (on Linux named only just before its rename); QLockFile, clearing a stale
// lock, holds the lock's name with ".rmlock" meanwhile.
QRegularExpression LeftoverName(const QString& fileName) {
  return QRegularExpression(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(fileName) +
      R"((\.[A-Za-z]{6}(\.[A-Za-z]{6}|\.lock(\.rmlock)?)?|\.lock(\.rmlock)?))"));
}

bool IsLockName(const QString& name) { return name.endsWith(".lock") || name.endsWith(".rmlock"); }

// Takes `lock`, waiting up to `wait` ms for a live process to let go. A lock of a process that
// is gone is taken over at once; one of a live process never, however old it is. A lock file
// that names no process (its writer was killed before it wrote one) is stale once older than
// QLockFile's own default, as QSettings itself counts it.
bool TakeLock(QLockFile& lock, int wait) {
  const int qtDefault = lock.staleLockTime();
  lock.setStaleLockTime(0);
  if (lock.tryLock(wait)) return true;
  qint64 pid = 0;
  QString hostName;
  QString application;
  if (lock.error() != QLockFile::LockFailedError ||
      lock.getLockInfo(&pid, &hostName, &application)) {
    return false;
  }
  lock.setStaleLockTime(qtDefault);
  return lock.tryLock(0);
}

// Long enough for another instance of the program to finish its write, short enough not to
// hold the form for long when a live process keeps the lock.
constexpr int kLockWaitMs = 1000;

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

// The file's whole content: empty when there is no file, nothing when it cannot be read or is
// no regular file once links are followed (a pipe or a device would block or never end).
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

// Replaces `to` when it exists, in one step (on Windows too: MoveFileExW, asked to replace).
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
  QLockFile lock(path + ".lock");
  if (!TakeLock(lock, kLockWaitMs)) return false;
  const std::optional<QByteArray> current = Content(QFileInfo(path));
  if (!current) return false;

  Copy copy(path);
  if (!copy.made() || !PutContent(copy.name(), *current)) return false;
  if (QFileInfo::exists(path)) QFile::setPermissions(copy.name(), QFileInfo(path).permissions());
  {
    // QSettings saves through QSaveFile: a temporary file, flushed to the disk and renamed over
    // the copy under the copy's lock. Qt 6.4 still renames it when the disk fills up or a size
    // limit cuts it short in its last flush, and reports no error: hence the copy, read back
    // from the disk before it replaces anything.
    QSettings settings(copy.name(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) return false;
    settings.setValue(key, text);
    settings.sync();
    if (settings.status() != QSettings::NoError) return false;
  }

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
  QFileInfoList found;
  for (const QFileInfo& entry :
       file.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort)) {
    if (leftover.match(entry.fileName()).hasMatch()) found << entry;
  }
  if (found.isEmpty()) return;

  // Every write holds this lock throughout: taken here, no write is under way.
  const QString lockName = file.fileName() + ".lock";
  QLockFile lock(path + ".lock");
  if (!TakeLock(lock, 0)) return;
  for (const QFileInfo& entry : found) {
    if (entry.fileName() == lockName) continue;
    if (IsLockName(entry.fileName())) {
      QLockFile leftLock(entry.filePath());
      if (TakeLock(leftLock, 0)) leftLock.unlock();
    } else {
      QFile::remove(entry.filePath());
    }
  }
}

}  // namespace tollory

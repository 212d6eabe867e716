#pragma once

// Data files that are not what they seem, made where the platform has them: a named pipe, a
// symbolic link, and a link to an endless device. Each returns false where there is no such
// thing (Windows, where QFile::link makes a shortcut file), for the caller to skip.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace tollory::testing {

inline bool MakeNamedPipe(const QString& path) {
  return QProcess::execute("mkfifo", {path}) == 0 && QFileInfo(path).exists();
}

inline bool MakeSymbolicLink(const QString& target, const QString& path) {
  if (QFile::link(target, path) && QFileInfo(path).isSymbolicLink()) return true;
  QFile::remove(path);
  return false;
}

inline bool LinkToEndlessDevice(const QString& path) {
  return QFileInfo::exists("/dev/zero") && MakeSymbolicLink("/dev/zero", path);
}

}  // namespace tollory::testing

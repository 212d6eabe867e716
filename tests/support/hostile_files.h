#pragma once

// Data files that are not what they seem, made where the platform has them: a named pipe, and
// a link to an endless device. Each returns false where there is no such thing (Windows), for
// the caller to skip.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace tollory::testing {

inline bool MakeNamedPipe(const QString& path) {
  return QProcess::execute("mkfifo", {path}) == 0 && QFileInfo(path).exists();
}

inline bool LinkToEndlessDevice(const QString& path) {
  return QFileInfo::exists("/dev/zero") && QFile::link("/dev/zero", path);
}

}  // namespace tollory::testing

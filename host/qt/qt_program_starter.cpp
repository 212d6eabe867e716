#include "host/qt/qt_program_starter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace tollory {

bool QtProgramStarter::Start(const std::string& path) {
  const QString program = QFile::decodeName(QByteArray::fromStdString(path));
  // A bare name would be looked up on PATH or in the working folder; only a full path counts.
  if (program.isEmpty() || !QDir::isAbsolutePath(program)) return false;
  return QProcess::startDetached(program, QStringList());
}

}  // namespace tollory

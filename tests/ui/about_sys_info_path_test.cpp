#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "host/file_checker.h"
#include "host/no_registry.h"
#include "host/path_search.h"
#include "host/qt/qt_program_starter.h"
#include "tests/support/host_fakes.h"
#include "tests/support/recording_messages.h"
#include "ui/about_dialog.h"
#include "ui/texts.h"

namespace tollory {
namespace {

using Messages = testing::RecordingMessages;

// Sets PATH for one case and puts the old one back afterwards.
class ScopedPath {
 public:
  explicit ScopedPath(const QByteArray& path)
      : had_(qEnvironmentVariableIsSet("PATH")), old_(qgetenv("PATH")) {
    qputenv("PATH", path);
  }
  ~ScopedPath() {
    if (had_) {
      qputenv("PATH", old_);
    } else {
      qunsetenv("PATH");
    }
  }

 private:
  bool had_;
  QByteArray old_;
};

// Writes an executable shell script that leaves `marker` behind when it runs.
bool WriteStandIn(const QString& path, const QString& marker) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write("#!/bin/sh\necho ran > '" + QFile::encodeName(marker) + "'\n");
  file.close();
  return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The dialog on this host's real services, with only the message box replaced.
struct Harness {
  Messages messages;
  NoRegistry registry;
  DiskFileChecker files;
  QtProgramStarter starter;
  std::unique_ptr<AboutDialog> dialog =
      std::make_unique<AboutDialog>(messages, registry, starter, files, &FindSysInfoOnPath);

  void ClickSysInfo() {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
  }
};

class AboutSysInfoPathTest : public QObject {
  Q_OBJECT

 private slots:
  void startsTheProgramFoundOnPath() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath("ran");
    QVERIFY(WriteStandIn(folder.filePath("hardinfo"), marker));
    const ScopedPath path(QFile::encodeName(folder.path()));

    Harness h;
    h.ClickSysInfo();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    QVERIFY(h.messages.shown.empty());
    QVERIFY(h.dialog->isVisible());
  }

  void nothingOnPath_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("standInThere");
    QTest::newRow("empty PATH") << QByteArray("") << false;
    QTest::newRow("stand-in not executable") << QByteArray("@") << true;
  }
  void nothingOnPath() {
    QFETCH(QByteArray, path);
    QFETCH(bool, standInThere);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath("ran");
    if (standInThere) {
      QVERIFY(WriteStandIn(folder.filePath("hardinfo"), marker));
      QVERIFY(
          QFile::setPermissions(folder.filePath("hardinfo"), QFile::ReadOwner | QFile::WriteOwner));
    }
    const ScopedPath scoped(path == "@" ? QFile::encodeName(folder.path()) : path);

    Harness h;
    h.ClickSysInfo();
    QCOMPARE(h.messages.shown, std::vector<std::string>{std::string(texts::kSysInfoUnavailable)});
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));
    QVERIFY(h.dialog->isVisible());
  }

  // What the starter refuses: anything but the full path of an executable file. A bare or
  // relative name would be found on PATH or in the working folder, and a shell would run the
  // command hidden in the last one.
  void starterRefuses_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("bare name") << QString("tool");
    QTest::newRow("relative") << QString("./tool");
    QTest::newRow("folder") << QString("@");
    QTest::newRow("not executable") << QString("@/plain");
    QTest::newRow("missing") << QString("@/missing");
    QTest::newRow("shell command") << QString("@/plain; @/tool");
  }
  void starterRefuses() {
    QFETCH(QString, path);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath("ran");
    QVERIFY(WriteStandIn(folder.filePath("tool"), marker));
    QVERIFY(WriteStandIn(folder.filePath("plain"), marker));
    QVERIFY(QFile::setPermissions(folder.filePath("plain"), QFile::ReadOwner | QFile::WriteOwner));
    const ScopedPath scoped(QFile::encodeName(folder.path()));
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    path.replace("@", folder.path());

    QtProgramStarter starter;
    const bool started = starter.Start(QFile::encodeName(path).toStdString());
    QDir::setCurrent(working);
    QVERIFY(!started);
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));
  }

  // The same stand-in by its full path does start, so the refusals above are not blanket ones.
  void starterStartsAFullPath() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath("ran");
    QVERIFY(WriteStandIn(folder.filePath("tool"), marker));
    QtProgramStarter starter;
    QVERIFY(starter.Start(QFile::encodeName(folder.filePath("tool")).toStdString()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
  }
};

}  // namespace
}  // namespace tollory

QTEST_MAIN(tollory::AboutSysInfoPathTest)
#include "about_sys_info_path_test.moc"

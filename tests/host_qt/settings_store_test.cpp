#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "host/platform_services.h"
#include "host/qt/qt_settings_store.h"
#include "tests/host_qt/tiny_filesystem.h"

namespace tollory::testing {
namespace {

const std::string kApp = "Radorezu";
const std::string kSection = "Tavo Project";
const std::string kKey = "BackColor";
const QString kQtKey = "Tavo Project/BackColor";

// The stored colour text, "255" when there is none; a QString so that a failure shows it.
QString StoredColour(SettingsStore& store) {
  return QString::fromStdString(store.Read(kApp, kSection, kKey, "255"));
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

bool PutFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Every setting QSettings sees in the file, with its value.
QVariantMap AllSettings(const QString& path) {
  QSettings settings(path, QSettings::IniFormat);
  QVariantMap all;
  for (const QString& key : settings.allKeys()) all.insert(key, settings.value(key));
  return all;
}

constexpr qint64 kDiskSize = 32 * 1024;

// The names in a folder, sorted.
QStringList Entries(const QString& folder) {
  QStringList names =
      QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
  names.sort();
  return names;
}

// A lock file as QLockFile leaves it when its process is killed: this process's lock, naming a
// process that has ended since.
bool PutDeadLock(const QString& path) {
  QProcess ended;
  ended.start(QCoreApplication::applicationFilePath(), {"-functions"});
  if (!ended.waitForStarted()) return false;
  const qint64 pid = ended.processId();
  if (!ended.waitForFinished() || pid <= 0) return false;
  QLockFile lock(path);
  if (!lock.tryLock(0)) return false;
  QList<QByteArray> lines = FileBytes(path).split('\n');
  lock.unlock();
  lines[0] = QByteArray::number(pid);
  return PutFile(path, lines.join('\n'));
}

QString LongText(int length) {
  QString text;
  for (int i = 0; i < length; ++i) text += QChar(u'0' + i % 10);
  return text;
}

}  // namespace

class SettingsStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void roundTrip();
  void readsEachOfQuickWrites();
  void defaultStoreIsTheUsersConfigurationFolder();
  void relativeConfigHomeCountsAsUnset();
  void fallbackWhenAbsent_data();
  void fallbackWhenAbsent();
  void storedTextsReadByQSettings_data();
  void storedTextsReadByQSettings();
  void qsettingsTextsReadByStore_data();
  void qsettingsTextsReadByStore();
  void readsHandWrittenFiles_data();
  void readsHandWrittenFiles();
  void keepsEveryOtherSetting();
  void readsFilesWrittenBefore_data();
  void readsFilesWrittenBefore();
  void keepsFilesItCannotRead_data();
  void keepsFilesItCannotRead();
  void removesWhatInterruptedWritesLeft_data();
  void removesWhatInterruptedWritesLeft();
  void keepsWhatALiveWriterHolds_data();
  void keepsWhatALiveWriterHolds();
  void refusesFilesThatAreNoRegularFile_data();
  void refusesFilesThatAreNoRegularFile();
  void createsMissingFolders();
  void unwritableTarget_data();
  void unwritableTarget();
  void fileSizeLimitKeepsPreviousColour();
  void fullDiskKeepsPreviousColour_data();
  void fullDiskKeepsPreviousColour();
  void readOnlyFilesystemKeepsPreviousColour();

 private:
  void storedTextTable();
  QTemporaryDir home_;
};

void SettingsStoreTest::initTestCase() {
  // Nothing here may touch the real user's configuration.
  QVERIFY(home_.isValid());
  qputenv("XDG_CONFIG_HOME", home_.filePath("config").toLocal8Bit());
}

void SettingsStoreTest::roundTrip() {
  QTemporaryDir dir;
  {
    QtSettingsStore store(dir.path());
    QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  }
  QtSettingsStore later(dir.path());
  QCOMPARE(StoredColour(later), QString("16711680"));
  QVERIFY(later.Write(kApp, kSection, kKey, "-2147483633"));
  QCOMPARE(StoredColour(later), QString("-2147483633"));
  // QSettings ends the lines of a file the platform's way.
#ifdef Q_OS_WIN
  const QByteArray lineEnd = "\r\n";
#else
  const QByteArray lineEnd = "\n";
#endif
  QCOMPARE(FileBytes(dir.filePath("Radorezu.conf")),
           "[Tavo%20Project]" + lineEnd + "BackColor=-2147483633" + lineEnd);
  QCOMPARE(Entries(dir.path()), QStringList{"Radorezu.conf"});
}

// Texts of one length, one right after the other: each read sees the last one written, though
// on a fast disk (a tmpfs, when the test may mount one) both files have the same time.
void SettingsStoreTest::readsEachOfQuickWrites() {
  TinyFilesystem disk(kDiskSize);
  QTemporaryDir dir;
  QtSettingsStore store(disk.mounted() ? disk.path() : dir.path());
  for (int i = 0; i < 20; ++i) {
    const QString text = QString::number(16711680 + i % 2);
    QVERIFY(store.Write(kApp, kSection, kKey, text.toStdString()));
    QCOMPARE(StoredColour(store), text);
  }
}

void SettingsStoreTest::defaultStoreIsTheUsersConfigurationFolder() {
  const PlatformServices platform = MakePlatformServices();
  SettingsStore& store = *platform.settings;
  QVERIFY(store.Write(kApp, kSection, kKey, "65280"));
#ifdef Q_OS_WIN
  // Where Windows programs keep settings stored by application, section and key.
  QSettings native("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Radorezu",
                   QSettings::NativeFormat);
  QCOMPARE(native.value(kQtKey).toString(), QString("65280"));
  QCOMPARE(StoredColour(store), QString("65280"));
  native.remove("");
  QCOMPARE(Entries(home_.filePath("config")), QStringList());
#else
  QCOMPARE(Entries(home_.filePath("config")), QStringList{"Radorezu.conf"});
  // The same place QSettings uses for the user's settings of an application of that name.
  const QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Radorezu");
  QCOMPARE(native.fileName(), home_.filePath("config/Radorezu.conf"));
  QCOMPARE(native.value(kQtKey).toString(), QString("65280"));
#endif
}

// A relative XDG_CONFIG_HOME is not set, as for the data folder: the settings go to the home
// folder's .config, never under the working folder.
void SettingsStoreTest::relativeConfigHomeCountsAsUnset() {
#ifdef Q_OS_WIN
  QSKIP("Windows keeps the settings in the registry");
#endif
  QTemporaryDir home;
  QTemporaryDir working;
  const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
  const QByteArray userHome = qgetenv("HOME");
  const QString workingBefore = QDir::currentPath();
  qputenv("XDG_CONFIG_HOME", "relative-config");
  qputenv("HOME", home.path().toLocal8Bit());
  QDir::setCurrent(working.path());
  {
    const PlatformServices platform = MakePlatformServices();
    QVERIFY(platform.settings->Write(kApp, kSection, kKey, "65280"));
  }
  QDir::setCurrent(workingBefore);
  qputenv("XDG_CONFIG_HOME", configHome);
  qputenv("HOME", userHome);
  QCOMPARE(Entries(working.path()), QStringList());
  QCOMPARE(Entries(home.filePath(".config")), QStringList{"Radorezu.conf"});
}

void SettingsStoreTest::fallbackWhenAbsent_data() {
  QTest::addColumn<QByteArray>("content");  // "<none>": no file, "<folder>": a folder instead
  QTest::newRow("no file") << QByteArray("<none>");
  QTest::newRow("empty file") << QByteArray("");
  QTest::newRow("other section") << QByteArray("[Other]\nBackColor=1\n");
  QTest::newRow("other key") << QByteArray("[Tavo%20Project]\nForeColor=1\n");
  QTest::newRow("key in a comment") << QByteArray("[Tavo%20Project]\n;BackColor=1\n");
  QTest::newRow("a list") << QByteArray("[Tavo%20Project]\nBackColor=1, 2\n");
  QTest::newRow("a typed value") << QByteArray("[Tavo%20Project]\nBackColor=@Rect(1 2 3 4)\n");
  QTest::newRow("a folder where the file belongs") << QByteArray("<folder>");
  QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01=\n", 7);
}

void SettingsStoreTest::fallbackWhenAbsent() {
  QFETCH(QByteArray, content);
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  if (content == "<folder>")
    QVERIFY(QDir(dir.path()).mkdir("Radorezu.conf"));
  else if (content != "<none>")
    QVERIFY(PutFile(path, content));
  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), QString("255"));
}

// Texts that need quoting or escaping in an INI file, and plain ones.
void SettingsStoreTest::storedTextTable() {
  QTest::addColumn<QString>("text");
  QTest::newRow("decimal") << QString("255");
  QTest::newRow("negative") << QString("-2147483633");
  QTest::newRow("empty") << QString("");
  QTest::newRow("comma") << QString("a,b");
  QTest::newRow("spaces around") << QString("  padded  ");
  QTest::newRow("semicolon") << QString("semi;colon");
  QTest::newRow("equals sign") << QString("key=value");
  QTest::newRow("quotes") << QString("say \"hi\"");
  QTest::newRow("backslashes") << QString("c:\\Tavo Project\\");
  QTest::newRow("at sign first") << QString("@home");
  QTest::newRow("two at signs first") << QString("@@x");
  QTest::newRow("looks typed") << QString("@Invalid()");
  QTest::newRow("line breaks") << QString("one\ntwo\r\nthree");
  QTest::newRow("tab") << QString("a\tb");
  QTest::newRow("control then hex digit") << QString(QChar(1)) + "Fab";
  QTest::newRow("nul then digit") << QString("x") + QChar(0) + "7";
  QTest::newRow("brackets") << QString("[not a section]");
  QTest::newRow("non-ASCII") << QString("Grün Straße ĳ");
  QTest::newRow("outside the BMP") << QString::fromUtf8("shoe \xF0\x9F\x91\x9F");
  QTest::newRow("long") << LongText(20000);
}

void SettingsStoreTest::storedTextsReadByQSettings_data() { storedTextTable(); }

void SettingsStoreTest::storedTextsReadByQSettings() {
  QFETCH(QString, text);
  QTemporaryDir dir;
  QtSettingsStore store(dir.path());
  QVERIFY(store.Write(kApp, kSection, kKey, "first"));
  QVERIFY(store.Write(kApp, kSection, kKey, text.toStdString()));
  QCOMPARE(StoredColour(store), text);

  const QSettings settings(dir.filePath("Radorezu.conf"), QSettings::IniFormat);
  const QVariant value = settings.value(kQtKey);
  QCOMPARE(settings.status(), QSettings::NoError);
  QCOMPARE(value.typeId(), QMetaType::QString);
  QCOMPARE(value.toString(), text);
}

void SettingsStoreTest::qsettingsTextsReadByStore_data() { storedTextTable(); }

void SettingsStoreTest::qsettingsTextsReadByStore() {
  QFETCH(QString, text);
  QTemporaryDir dir;
  {
    QSettings settings(dir.filePath("Radorezu.conf"), QSettings::IniFormat);
    settings.setValue(kQtKey, text);
    settings.setValue("Tavo Project/After", "x");
  }
  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), text);
}

void SettingsStoreTest::readsHandWrittenFiles_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("expected");
  QTest::newRow("section unescaped") << QByteArray("[Tavo Project]\nBackColor=1\n") << "1";
  QTest::newRow("spaces trimmed") << QByteArray("[Tavo%20Project]\n  BackColor =  2  \n") << "2";
  QTest::newRow("last line wins")
      << QByteArray("[Tavo%20Project]\nBackColor=1\n[Tavo%20Project]\nBackColor=3\n") << "3";
  QTest::newRow("comments") << QByteArray(";c\n[Tavo%20Project] ; c\nBackColor=4 ; c\n") << "4";
  QTest::newRow("Windows line ends and byte-order mark")
      << QByteArray("\xEF\xBB\xBF[Tavo%20Project]\r\nBackColor=5\r\n") << "5";
  QTest::newRow("no final line end") << QByteArray("[Tavo%20Project]\nBackColor=6") << "6";
  QTest::newRow("quoted over a line end")
      << QByteArray("[Tavo%20Project]\nBackColor=\"a\nb\"\nX=1\n") << "a\nb";
  QTest::newRow("joined lines") << QByteArray("[Tavo%20Project]\nBackColor=7\\\n8\n") << "78";
  QTest::newRow("octal and hex escapes")
      << QByteArray("[Tavo%20Project]\nBackColor=\\101\\x42\\?\n") << "AB?";
  QTest::newRow("key in another section first")
      << QByteArray("[Other]\nBackColor=1\n[Tavo%20Project]\nBackColor=9\n") << "9";
#ifndef Q_OS_WIN
  QTest::newRow("names match case") << QByteArray("[tavo project]\nbackcolor=1\n") << "255";
#endif
}

void SettingsStoreTest::readsHandWrittenFiles() {
  QFETCH(QByteArray, content);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  QVERIFY(PutFile(dir.filePath("Radorezu.conf"), content));
  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), expected);
  // QSettings reads those files the same way.
  const QSettings settings(dir.filePath("Radorezu.conf"), QSettings::IniFormat);
  QCOMPARE(settings.value(kQtKey, "255").toString(), expected);
}

void SettingsStoreTest::keepsEveryOtherSetting() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("TopLevel", "top");
    settings.setValue("Other/BackColor", "111");
    settings.setValue("Other/List", QStringList{"a", "b c"});
    settings.setValue("Tavo Project/Before", "keep, me");
    settings.setValue("Tavo Project/Rect", QRect(1, 2, 3, 4));
    settings.setValue("Tavo Project/Bytes", QByteArray("\x01\x02", 2));
  }
  const QVariantMap before = AllSettings(path);

  QtSettingsStore store(dir.path());
  QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  QVERIFY(store.Write(kApp, kSection, kKey, "65280"));
  QVERIFY(store.Write(kApp, "New Section", kKey, "42"));

  QVariantMap after = AllSettings(path);
  QCOMPARE(after.take(kQtKey).toString(), QString("65280"));
  QCOMPARE(after.take("New Section/BackColor").toString(), QString("42"));
  QCOMPARE(after, before);
}

// Files the program wrote before its settings went through QSettings, byte for byte.
void SettingsStoreTest::readsFilesWrittenBefore_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<QString>("colour");
  QTest::addColumn<QVariantMap>("others");
  QTest::newRow("first colour") << "first-colour.conf"
                                << "16711680" << QVariantMap();
  QTest::newRow("beside other settings")
      << "beside-other-settings.conf"
      << "-2147483633" << QVariantMap{{"Other/BackColor", QString("111")}};
}

void SettingsStoreTest::readsFilesWrittenBefore() {
  QFETCH(QString, fixture);
  QFETCH(QString, colour);
  QFETCH(QVariantMap, others);
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  QVERIFY(QFile::copy(QStringLiteral(TOLLORY_SETTINGS_FIXTURES "/") + fixture, path));
  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), colour);

  QVERIFY(store.Write(kApp, kSection, kKey, "65280"));
  QtSettingsStore later(dir.path());
  QCOMPARE(StoredColour(later), QString("65280"));
  QVariantMap after = AllSettings(path);
  QCOMPARE(after.take(kQtKey).toString(), QString("65280"));
  QCOMPARE(after, others);
}

// A file the store cannot read, or that QSettings finds malformed, may hold settings that a
// rewrite would lose: the write fails and the file stays as it was.
void SettingsStoreTest::keepsFilesItCannotRead_data() {
  QTest::addColumn<QByteArray>("content");  // "<unreadable>": a file nobody may read
  QTest::addColumn<QString>("linkTo");      // not empty: the settings file is a link to this
  QTest::newRow("malformed section")
      << QByteArray("[Tavo%20Project\nBackColor=16711680\n[Other]\nKey=1\n") << QString();
  QTest::newRow("no read permission") << QByteArray("<unreadable>") << QString();
#ifndef Q_OS_WIN  // links there are shortcut files
  QTest::newRow("link to nothing") << QByteArray() << QString("missing.conf");
  QTest::newRow("link to a folder") << QByteArray() << QString(".");
#endif
}

void SettingsStoreTest::keepsFilesItCannotRead() {
  QFETCH(QByteArray, content);
  QFETCH(QString, linkTo);
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  if (!linkTo.isEmpty()) {
    QVERIFY(QFile::link(linkTo, path));
  } else if (content == "<unreadable>") {
    QVERIFY(PutFile(path, "[Tavo%20Project]\nBackColor=16711680\n"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) QSKIP("this user reads files without read permission");
  } else {
    QVERIFY(PutFile(path, content));
  }
  const QFileInfo before(path);
  const QByteArray bytesBefore = FileBytes(path);

  QtSettingsStore store(dir.path());
  QVERIFY(!store.Write(kApp, kSection, kKey, "65280"));
  const QFileInfo after(path);
  QCOMPARE(after.isSymLink(), before.isSymLink());
  QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
  QCOMPARE(after.permissions(), before.permissions());
  QCOMPARE(FileBytes(path), bytesBefore);
  QCOMPARE(Entries(dir.path()), QStringList{"Radorezu.conf"});
}

// A write killed halfway leaves its copy beside the file (and, killed inside QSettings, the
// copy's save or lock file) and its lock; the next start-up (its read of the colour) or the
// next write removes them, and only them.
void SettingsStoreTest::removesWhatInterruptedWritesLeft_data() {
  QTest::addColumn<bool>("write");
  QTest::newRow("at start-up") << false;
  QTest::newRow("before a write") << true;
}

void SettingsStoreTest::removesWhatInterruptedWritesLeft() {
  QFETCH(bool, write);
  QTemporaryDir dir;
  QVERIFY(PutFile(dir.filePath("Radorezu.conf"), "[Tavo%20Project]\nBackColor=16711680\n"));
  QVERIFY(QDir(dir.path()).mkdir("sub"));
  QVERIFY(QDir(dir.path()).mkdir("Radorezu.conf.FoLdEr"));
  const QStringList leftovers{"Radorezu.conf.AbCdEf", "Radorezu.conf.AbCdEf.GhIjKl"};
  const QStringList leftLocks{"Radorezu.conf.XyZwVu.lock", "Radorezu.conf.lock",
                              "Radorezu.conf.lock.rmlock"};
  QStringList lookAlikes{"Radorezu.conf.bak",         "Radorezu.conf.AbCd12",
                         "Radorezu.conf.AbCdEfG",     "Radorezu.conf.AbCdEf.lock.1",
                         "Radorezu.conf.AbCdEf.GhIj", "Other.conf.AbCdEf",
                         "Radorezu.confAbCdEf",       "xRadorezu.conf.AbCdEf"};
#ifndef Q_OS_WIN  // names there ignore case
  lookAlikes << "radorezu.conf.AbCdEf";
#endif
  for (const QString& name : leftovers + lookAlikes)
    QVERIFY(PutFile(dir.filePath(name), "[Tavo%20Project]\nBackColor=65280\n"));
  for (const QString& name : leftLocks) QVERIFY(PutDeadLock(dir.filePath(name)));
  QVERIFY(PutFile(dir.filePath("sub/Radorezu.conf.AbCdEf"), "not beside it"));
  QVERIFY(PutFile(dir.filePath("target"), "linked"));
  QStringList expected =
      lookAlikes + QStringList{"Radorezu.conf", "Radorezu.conf.FoLdEr", "sub", "target"};
#ifndef Q_OS_WIN  // links there are shortcut files
  QVERIFY(QFile::link("target", dir.filePath("Radorezu.conf.LiNkEd")));
  expected << "Radorezu.conf.LiNkEd";
#endif

  QtSettingsStore store(dir.path());
  if (write)
    QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  else
    QCOMPARE(StoredColour(store), QString("16711680"));
  expected.sort();
  QCOMPARE(Entries(dir.path()), expected);
  QCOMPARE(Entries(dir.filePath("sub")), QStringList{"Radorezu.conf.AbCdEf"});
  QCOMPARE(FileBytes(dir.filePath("target")), QByteArray("linked"));
  QCOMPARE(StoredColour(store), QString("16711680"));
}

// While a live process holds the file's lock it may be writing: its lock and its copies stay,
// and a write here fails rather than wait for good. A lock that names no process counts as a
// live one while it is young.
void SettingsStoreTest::keepsWhatALiveWriterHolds_data() {
  QTest::addColumn<bool>("heldHere");  // false: an empty lock file, as a writer starts it
  QTest::newRow("held by a live process") << true;
  QTest::newRow("just made, naming no process") << false;
}

void SettingsStoreTest::keepsWhatALiveWriterHolds() {
  QFETCH(bool, heldHere);
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  QVERIFY(PutFile(path, "[Tavo%20Project]\nBackColor=16711680\n"));
  QVERIFY(PutFile(path + ".AbCdEf", "[Tavo%20Project]\nBackColor=65280\n"));
  QLockFile held(path + ".lock");
  if (heldHere)
    QVERIFY(held.tryLock(0));
  else
    QVERIFY(PutFile(path + ".lock", ""));
  const QStringList before = Entries(dir.path());

  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), QString("16711680"));
  QCOMPARE(Entries(dir.path()), before);
  QVERIFY(!store.Write(kApp, kSection, kKey, "65280"));
  QCOMPARE(Entries(dir.path()), before);
  QCOMPARE(StoredColour(store), QString("16711680"));
}

// A settings file that is no regular file is never opened: a pipe or a device could hold the
// start-up for good. It reads as absent, a write fails, and it stays what it was.
void SettingsStoreTest::refusesFilesThatAreNoRegularFile_data() {
  QTest::addColumn<QString>("kind");
#ifndef Q_OS_WIN
  QTest::newRow("a named pipe") << QString("pipe");
  QTest::newRow("a link to an endless device") << QString("/dev/zero");
  QTest::newRow("a link to a device with nothing in it") << QString("/dev/null");
#endif
}

void SettingsStoreTest::refusesFilesThatAreNoRegularFile() {
#ifdef Q_OS_WIN
  QSKIP("pipes and devices have no place among files there");
#else
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString path = dir.filePath("Radorezu.conf");
  if (kind == "pipe")
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  else
    QVERIFY(QFile::link(kind, path));
  const QFileInfo before(path);

  QtSettingsStore store(dir.path());
  QCOMPARE(StoredColour(store), QString("255"));
  QVERIFY(!store.Write(kApp, kSection, kKey, "65280"));
  QCOMPARE(StoredColour(store), QString("255"));
  const QFileInfo after(path);
  QCOMPARE(after.isSymLink(), before.isSymLink());
  QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
  QCOMPARE(after.isFile(), false);
  QCOMPARE(Entries(dir.path()), QStringList{"Radorezu.conf"});
#endif
}

void SettingsStoreTest::createsMissingFolders() {
  QTemporaryDir dir;
  const QString folder = dir.filePath("a/b/c");
  QtSettingsStore store(folder);
  QVERIFY(store.Write(kApp, kSection, kKey, "65280"));
  QtSettingsStore later(folder);
  QCOMPARE(StoredColour(later), QString("65280"));
}

void SettingsStoreTest::unwritableTarget_data() {
  // Where the store is told to keep its files, below a temporary folder that holds a file
  // "config" and a folder "Radorezu.conf" with a file inside.
  QTest::addColumn<QString>("folder");
  QTest::newRow("the file's path is a folder") << QString(".");
  QTest::newRow("the folder is a file") << QString("config");
  QTest::newRow("a parent folder is a file") << QString("config/settings");
}

void SettingsStoreTest::unwritableTarget() {
  QFETCH(QString, folder);
  QTemporaryDir dir;
  QVERIFY(PutFile(dir.filePath("config"), "not a folder"));
  QVERIFY(QDir(dir.path()).mkdir("Radorezu.conf"));
  QVERIFY(PutFile(dir.filePath("Radorezu.conf/inside"), "x"));

  QtSettingsStore store(QDir(dir.path()).filePath(folder));
  QVERIFY(!store.Write(kApp, kSection, kKey, "16711680"));
  QCOMPARE(StoredColour(store), QString("255"));
  // What was in the way is untouched.
  QCOMPARE(Entries(dir.path()), (QStringList{"Radorezu.conf", "config"}));
  QCOMPARE(FileBytes(dir.filePath("config")), QByteArray("not a folder"));
  QCOMPARE(Entries(dir.filePath("Radorezu.conf")), QStringList{"inside"});
}

// A write that stops short at a byte limit, like a disk that fills up halfway, on any host.
void SettingsStoreTest::fileSizeLimitKeepsPreviousColour() {
  QTemporaryDir dir;
  QtSettingsStore store(dir.path());
  QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  const QByteArray before = FileBytes(dir.filePath("Radorezu.conf"));
#ifndef Q_OS_LINUX
  QSKIP("the file size limit is set the Linux way");
#endif
  bool written = true;
  {
    FileSizeLimit limit(before.size() + 100);
    QVERIFY2(limit.active(), "could not lower the file size limit");
    written = store.Write(kApp, kSection, kKey, LongText(5000).toStdString());
  }
  QVERIFY(!written);
  QCOMPARE(StoredColour(store), QString("16711680"));
  QCOMPARE(FileBytes(dir.filePath("Radorezu.conf")), before);
  QCOMPARE(Entries(dir.path()), QStringList{"Radorezu.conf"});
}

void SettingsStoreTest::fullDiskKeepsPreviousColour_data() {
  QTest::addColumn<qint64>("spare");  // bytes left free before the write
  QTest::addColumn<int>("length");    // of the text written
  QTest::newRow("disk full, short colour") << qint64(0) << 8;
  QTest::newRow("one page left, long text") << qint64(4096) << 9000;
}

void SettingsStoreTest::fullDiskKeepsPreviousColour() {
  QFETCH(qint64, spare);
  QFETCH(int, length);
  TinyFilesystem disk(kDiskSize);
  if (disk.refused()) QSKIP(qPrintable(disk.whyNot()));
  QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
  QtSettingsStore store(disk.path());
  QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  const QString path = QDir(disk.path()).filePath("Radorezu.conf");
  const QByteArray before = FileBytes(path);

  QVERIFY(disk.FillLeaving(spare));
  const std::string text = LongText(length).toStdString();
  QVERIFY(!store.Write(kApp, kSection, kKey, text));
  QCOMPARE(StoredColour(store), QString("16711680"));
  QCOMPARE(FileBytes(path), before);
  QCOMPARE(Entries(disk.path()), (QStringList{"Radorezu.conf", TinyFilesystem::kFillerName}));

  // With room again the same text is stored: only the space was missing.
  QVERIFY(disk.Unfill());
  QVERIFY(store.Write(kApp, kSection, kKey, text));
  QCOMPARE(StoredColour(store).toStdString(), text);
}

void SettingsStoreTest::readOnlyFilesystemKeepsPreviousColour() {
  TinyFilesystem disk(kDiskSize);
  if (disk.refused()) QSKIP(qPrintable(disk.whyNot()));
  QVERIFY2(disk.mounted(), qPrintable(disk.whyNot()));
  QtSettingsStore store(disk.path());
  QVERIFY(store.Write(kApp, kSection, kKey, "16711680"));
  QVERIFY(disk.MakeReadOnly());
  QVERIFY(!store.Write(kApp, kSection, kKey, "65280"));
  QVERIFY(!store.Write(kApp, "New Section", kKey, "65280"));
  QCOMPARE(StoredColour(store), QString("16711680"));
}

}  // namespace tollory::testing

QTEST_GUILESS_MAIN(tollory::testing::SettingsStoreTest)
#include "settings_store_test.moc"

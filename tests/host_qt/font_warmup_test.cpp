// The font warm-up: it fills the toolkit's font database on its own thread once the toolkit has
// connected, it is done before the toolkit ends, and without a toolkit it ends by itself.
#include <QApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "host/qt/font_warmup.h"

namespace tollory::testing {
#ifndef _WIN32
namespace {

// What the font database says as it is filled, and from where.
struct DatabaseMessages {
  std::mutex lock;
  int fromMain = 0;
  int fromOthers = 0;
  int afterWarmupEnded = 0;
};
DatabaseMessages* messages = nullptr;
QThread* mainThread = nullptr;
// Set by a routine that the toolkit's destructor calls after the warm-up's own.
std::atomic<bool> warmupEnded{false};

void Record(QtMsgType, const QMessageLogContext& context, const QString&) {
  if (messages == nullptr || context.category == nullptr ||
      qstrcmp(context.category, "qt.text.font.db") != 0) {
    return;
  }
  const std::lock_guard guard(messages->lock);
  (QThread::currentThread() == mainThread ? messages->fromMain : messages->fromOthers) += 1;
  if (warmupEnded.load()) ++messages->afterWarmupEnded;
}

void MarkWarmupEnded() { warmupEnded.store(true); }

}  // namespace
#endif

class FontWarmupTest : public QObject {
  Q_OBJECT

 private slots:
  void endsWithoutAToolkit();
  void fillsTheDatabaseOnItsThreadBeforeTheToolkitEnds();
};

void FontWarmupTest::endsWithoutAToolkit() {
  QVERIFY(QCoreApplication::instance() == nullptr);
  // The thread must not wait for a toolkit that never comes. Left behind if it does, so that
  // the test fails instead of hanging.
  std::promise<void> ended;
  std::future<void> done = ended.get_future();
  std::thread([&ended] {
    { FontWarmup warmup; }
    ended.set_value();
  }).detach();
  QCOMPARE(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

void FontWarmupTest::fillsTheDatabaseOnItsThreadBeforeTheToolkitEnds() {
#ifdef _WIN32
  QSKIP("The toolkit reads no font configuration on Windows: there is nothing to warm up.");
#else
  DatabaseMessages recorded;
  messages = &recorded;
  mainThread = QThread::currentThread();
  QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.db.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(&Record);
  // Added first, so called last: the toolkit's destructor calls these routines newest first.
  qAddPostRoutine(MarkWarmupEnded);
  {
    FontWarmup warmup;
    int argc = 1;
    char name[] = "font_warmup_test";
    char* argv[] = {name, nullptr};
    // Made and ended at once: the warm-up is then still filling the database.
    QApplication app(argc, argv);
  }
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  messages = nullptr;

  QVERIFY2(recorded.fromOthers > 0, "the database was not filled on the warm-up's thread");
  QCOMPARE(recorded.fromMain, 0);
  QCOMPARE(recorded.afterWarmupEnded, 0);
#endif
}

}  // namespace tollory::testing

QTEST_APPLESS_MAIN(tollory::testing::FontWarmupTest)
#include "font_warmup_test.moc"

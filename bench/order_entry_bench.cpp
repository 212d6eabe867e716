// One whole order on the real order form, through real events: age group, brand, two ticks,
// two typed quantities each left for the next control, Calculate and Reset. The message boxes
// are answered by the fake. Two figures:
//   wholeOrder       the time of one order, its events handled and its repaints on the screen
//                    (run with -median N for the median of N runs);
//   repaintsPerStep  for every step, the controls that received a paint event, set against
//                    the controls whose look changed in that step. One line a step:
//                      REPAINT step=<step>/<age group> changed=<...> overlap=<...> extra=<...>
//                              repeated=<...>
//                    changed: repainted controls whose look changed; overlap: other controls
//                    painted only where a changed one overlaps them, with the pixels painted;
//                    extra: controls repainted beyond that (the run fails when there are any);
//                    repeated: controls painted more than once in the step, with the count.
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QtTest>
#include <functional>
#include <vector>

#include "host/qt/pixel_transport.h"
#include "tests/support/main_window_harness.h"

namespace tollory::testing {
namespace {

// The name a paint is counted under: the nearest named widget, with the unnamed inner parts
// of a control (a list's viewport) after a slash.
QString PaintedName(const QWidget* widget) {
  QString inner;
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
      return inner.isEmpty() ? w->objectName() : w->objectName() + u'/' + inner;
    }
    if (inner.isEmpty()) {
      inner = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName();
    }
  }
  return inner;
}

// What a control shows: the state its painting depends on.
QString Look(const QWidget* widget) {
  QString look =
      QStringLiteral("enabled=%1 focus=%2").arg(widget->isEnabled()).arg(widget->hasFocus());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    look += QStringLiteral(" checked=%1 text=%2").arg(button->isChecked()).arg(button->text());
  } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
    look += QStringLiteral(" text=%1 selected=%2 cursor=%3")
                .arg(box->text(), box->selectedText())
                .arg(box->cursorPosition());
  } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
    QStringList selected;
    for (const QListWidgetItem* item : list->selectedItems()) selected << item->text();
    look +=
        QStringLiteral(" selected=%1 current=%2").arg(selected.join(u',')).arg(list->currentRow());
  }
  return look;
}

int Pixels(const QRegion& region) {
  int pixels = 0;
  for (const QRect& rect : region) pixels += rect.width() * rect.height();
  return pixels;
}

// Counts paint events by the name of the control that receives them, and gathers the area
// they paint, in the window's coordinates.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  QHash<QString, int> counts;
  QHash<QString, QRegion> areas;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      const QString name = PaintedName(widget);
      ++counts[name];
      if (widget->window() == &window_) {
        areas[name] += static_cast<QPaintEvent*>(event)->region().translated(
            widget->mapTo(&window_, QPoint(0, 0)));
      }
    }
    return false;
  }

 private:
  const QWidget& window_;
};

struct Step {
  const char* name;
  std::function<void()> act;
  // The controls the step presses: they look pressed during it, whatever their end state.
  std::vector<const char*> pressed;
};

}  // namespace

class OrderEntryBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void wholeOrder();
  void repaintsPerStep();
  void cleanupTestCase();

 private:
  // Lets the window handle what the step posted, repaints included.
  static void Settle();
  void Click(const char* name) const { QTest::mouseClick(h_->Find(name), Qt::LeftButton); }
  // Clicks into the quantity box of `row` and types, as a clerk does.
  void Type(int row, const QString& text) const;
  // One whole order; the age group alternates, so that every order switches it.
  std::vector<Step> Order();
  void RunOrder();

  std::unique_ptr<MainWindowHarness> h_;
  bool child_ = false;
};

void OrderEntryBench::initTestCase() {
  h_ = std::make_unique<MainWindowHarness>();
  QVERIFY(h_->Start());
  QVERIFY(QTest::qWaitForWindowExposed(h_->window.get()));
  Settle();
}

void OrderEntryBench::cleanupTestCase() { h_.reset(); }

void OrderEntryBench::Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void OrderEntryBench::Type(int row, const QString& text) const {
  QLineEdit* box = h_->Box("TxtQty", row);
  QTest::mouseClick(box, Qt::LeftButton);
  Settle();  // entering the box selects its text
  QTest::keyClicks(box, text);
}

std::vector<Step> OrderEntryBench::Order() {
  // The age group comes first, since choosing one clears the brand.
  child_ = !child_;
  const char* age = child_ ? "optChild" : "optAdult";
  return {
      {"age", [this, age] { Click(age); }, {age}},
      {"brand", [this] { h_->ClickBrand("Nike"); }, {}},
      {"tick1", [this] { Click("chkType_1"); }, {"chkType_1"}},
      {"tick3", [this] { Click("chkType_3"); }, {"chkType_3"}},
      {"type1", [this] { Type(1, "2"); }, {}},
      {"type3", [this] { Type(3, "3"); }, {}},
      {"calculate", [this] { Click("CmdCalculate"); }, {"CmdCalculate"}},
      {"reset", [this] { Click("CmdReset"); }, {"CmdReset"}},
  };
}

void OrderEntryBench::RunOrder() {
  for (const Step& step : Order()) {
    step.act();
    Settle();
  }
}

void OrderEntryBench::wholeOrder() {
  RunOrder();  // the first order warms the caches
  QBENCHMARK { RunOrder(); }
  QCOMPARE(h_->Find<QLineEdit>("TxtTotal")->text(), QString("$0.00"));
  QVERIFY(h_->messages.shown.empty());
}

void OrderEntryBench::repaintsPerStep() {
  const QWidget& window = *h_->window;
  const auto controls = window.findChildren<QWidget*>();
  const auto areaOf = [&window](const QWidget* w) {
    return QRegion(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
  };
  QStringList failures;
  // Both age groups: every step once with each.
  for (int order = 0; order < 2; ++order) {
    for (const Step& step : Order()) {
      QHash<QString, QString> before;
      for (const QWidget* w : controls) before.insert(PaintedName(w), Look(w));
      PaintCounter counter(window);
      step.act();
      Settle();

      QSet<QString> changed(step.pressed.begin(), step.pressed.end());
      QRegion changedArea;
      for (const QWidget* w : controls) {
        const QString name = PaintedName(w);
        if (before.value(name) != Look(w) || changed.contains(name)) {
          changed.insert(name);
          changedArea += areaOf(w);
        }
      }
      // A list shows its items, and their selection, in its viewport.
      if (changed.contains("lstBrands")) changed.insert("lstBrands/qt_scrollarea_viewport");

      QStringList names = counter.counts.keys();
      names.sort();
      QStringList repainted, overlap, extra, repeated;
      for (const QString& name : names) {
        // Qt's buttons repaint at once when pressed and when released.
        if (counter.counts.value(name) > 1) {
          repeated << name + u':' + QString::number(counter.counts.value(name));
        }
        if (changed.contains(name)) {
          repainted << name;
        } else if ((counter.areas.value(name) - changedArea).isEmpty()) {
          // Painted only where a changed control lies over it or it over one: the form's
          // background under the rounded corners of a box, a label one pixel under a box.
          overlap << name + u':' + QString::number(Pixels(counter.areas.value(name))) + "px";
        } else {
          extra << name;
        }
      }
      const QString stepName = QString::fromLatin1(step.name) + (child_ ? "/child" : "/adult");
      std::printf("REPAINT step=%s changed=%s overlap=%s extra=%s repeated=%s\n",
                  qPrintable(stepName), qPrintable(repainted.join(u',')),
                  qPrintable(overlap.join(u',')), qPrintable(extra.join(u',')),
                  qPrintable(repeated.join(u',')));
      if (!extra.isEmpty()) failures << stepName + ": " + extra.join(u',');
    }
  }
  std::fflush(stdout);
  QVERIFY2(failures.isEmpty(), qPrintable("repainted unchanged: " + failures.join(u"; ")));
}

}  // namespace tollory::testing

// The toolkit starts as the program starts it (app/main.cpp), then as QTEST_MAIN would.
int main(int argc, char* argv[]) {
  tollory::PixelsOverConnection pixels;
  QApplication app(argc, argv);
  pixels.Done();
  app.setAttribute(Qt::AA_Use96Dpi, true);
  tollory::testing::OrderEntryBench bench;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&bench, argc, argv);
}
#include "order_entry_bench.moc"

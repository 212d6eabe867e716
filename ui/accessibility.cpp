// Replaces parts of Qt's accessibility, written against Qt 6.4 (Debian 12) and its AT-SPI and
// Windows bridges:
// - Qt's accessible interfaces for QLineEdit and QRadioButton, and the filler role Qt gives a
//   plain top-level QWidget, through an accessible factory: every text query of a box, a
//   password box's included, is answered from the text the box shows, in one attribute run
//   (AccessibleTextBox); an option button names the group it makes a choice in, which Qt's
//   does not for a button that lies over its group; the password window reads as a dialog.
// - Qt's delivery of change events: a password box's insert, remove and update events carry the
//   typed text. Qt has no filter for them, only one update handler, and it hands events to the
//   platform's bridge only while no handler is installed; so the program's handler masks the
//   text and then, when no handler came before it, uninstalls itself for the one call that
//   reaches the bridge and installs itself again. tests/ui/accessibility_handler_test.cpp fails
//   should a Qt version hand events on otherwise.
#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QVariant>

#include "ui/accessible_option_button.h"
#include "ui/accessible_text_box.h"

namespace tollory {
namespace {

constexpr char kNotificationProperty[] = "tolloryNotification";

QAccessible::UpdateHandler previousHandler = nullptr;

QAccessibleInterface* MakeInterface(const QString& key, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (key == QLatin1String("QLineEdit"))
    return new AccessibleTextBox(static_cast<QLineEdit*>(widget));
  if (key == QLatin1String("QRadioButton")) {
    return new AccessibleOptionButton(static_cast<QRadioButton*>(widget));
  }
  if (key == QLatin1String("QWidget") && widget->property(kNotificationProperty).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  // A plain widget that is a window of its own (the password window) is a dialog to the user,
  // not a filler.
  if (key == QLatin1String("QWidget") && widget->isWindow() && widget->windowType() == Qt::Window) {
    return new QAccessibleWidget(widget, QAccessible::Dialog);
  }
  return nullptr;
}

void Forward(QAccessibleEvent* event);

// Change events of a password box carry the typed text; assistive tools get masks instead,
// one for each changed character, at the same places.
void MaskPasswordEvents(QAccessibleEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(event->object());
  if (box == nullptr || !AccessibleTextBox::HidesText(*box)) {
    Forward(event);
    return;
  }
  const QString masks = AccessibleTextBox::ShownText(*box);
  const QChar mask = masks.isEmpty() ? QChar(u'*') : masks.at(0);
  auto masked = [mask](const QString& text) { return QString(text.size(), mask); };
  switch (event->type()) {
    case QAccessible::TextInserted: {
      auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      QAccessibleTextInsertEvent safe(box, inserted->changePosition(),
                                      masked(inserted->textInserted()));
      safe.setCursorPosition(inserted->cursorPosition());
      Forward(&safe);
      return;
    }
    case QAccessible::TextRemoved: {
      auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
      QAccessibleTextRemoveEvent safe(box, removed->changePosition(),
                                      masked(removed->textRemoved()));
      safe.setCursorPosition(removed->cursorPosition());
      Forward(&safe);
      return;
    }
    case QAccessible::TextUpdated: {
      auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      QAccessibleTextUpdateEvent safe(box, updated->changePosition(),
                                      masked(updated->textRemoved()),
                                      masked(updated->textInserted()));
      safe.setCursorPosition(updated->cursorPosition());
      Forward(&safe);
      return;
    }
    default:
      Forward(event);
      return;
  }
}

// Hands an event on to whoever would have had it: a handler installed before ours, or else
// the platform's bridge, which Qt reaches only while no handler is installed.
void Forward(QAccessibleEvent* event) {
  if (previousHandler != nullptr) {
    previousHandler(event);
    return;
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&MaskPasswordEvents);
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    previousHandler = QAccessible::installUpdateHandler(&MaskPasswordEvents);
    return true;
  }();
  (void)installed;
}

void MarkAsNotification(QWidget* widget) { widget->setProperty(kNotificationProperty, true); }

void SetAccessibleGroup(QAbstractButton* member, QWidget* group) {
  member->setProperty(kAccessibleGroupProperty, QVariant::fromValue<QObject*>(group));
}

}  // namespace tollory

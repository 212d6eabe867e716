/*
 * Presents a radio button to assistive tools by adding to what QAccessibleWidget already answers.
 * The caption, checked state, enabled state and group property are read from the widget at each
 * query, so nothing here can go stale.
 */
#include "ui/accessible_option_button.h"

#include <QRadioButton>

namespace tollory {

AccessibleOptionButton::AccessibleOptionButton(QRadioButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QRadioButton* AccessibleOptionButton::button() const {
  return static_cast<QRadioButton*>(widget());
}

QString AccessibleOptionButton::text(QAccessible::Text type) const {
  // A name set on the widget wins; the caption serves only when there is none.
  if (type == QAccessible::Name && button()->accessibleName().isEmpty()) {
    QString caption = button()->text();
    // "&&" stands for one ampersand; a single one marks the access key.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The doubled ampersands are parked as \x01 by now, so only access key marks go: "A && &B"
    // becomes "A & B".
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
  }
  return QAccessibleWidget::text(type);
}

QAccessible::State AccessibleOptionButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = button()->isChecked();
  return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleOptionButton::relations(
    QAccessible::Relation match) const {
  auto found = QAccessibleWidget::relations(match);
  // Null when the property was never set, and then only Qt's own relations are returned.
  auto* group = widget()->property(kAccessibleGroupProperty).value<QObject*>();
  if ((match & QAccessible::Label) && group != nullptr) {
    if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(group)) {
      found.append({label, QAccessible::Label});
    }
  }
  return found;
}

QStringList AccessibleOptionButton::actionNames() const {
  QStringList names;
  if (widget()->isEnabled()) names << pressAction() << toggleAction();
  return names + QAccessibleWidget::actionNames();
}

void AccessibleOptionButton::doAction(const QString& actionName) {
  // Checked again here, since the button may have been disabled after its actions were listed.
  if (!widget()->isEnabled()) return;
  if (actionName == pressAction() || actionName == toggleAction()) {
    button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

}  // namespace tollory

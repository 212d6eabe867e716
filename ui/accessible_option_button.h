#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace tollory {

// The widget property that holds a button's group (a QObject*), read whenever it is asked for.
inline constexpr char kAccessibleGroupProperty[] = "tolloryAccessibleGroup";

// An option button for assistive tools: its caption, checked state and press action, and the
// group it belongs to as its label, so a screen reader says which choice the button makes.
class AccessibleOptionButton : public QAccessibleWidget {
 public:
  explicit AccessibleOptionButton(QRadioButton* button);

  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QRadioButton* button() const;
};

}  // namespace tollory

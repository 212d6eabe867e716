#pragma once

#include <QListWidget>

class QFocusEvent;
class QMouseEvent;

namespace tollory {

// The brand list: no entry is current until the user picks one, so the first Down or Home
// picks the first entry and End the last; and a click on the entry that is already selected
// is told apart, since it changes no selection.
class BrandList : public QListWidget {
  Q_OBJECT

 public:
  explicit BrandList(QWidget* parent = nullptr) : QListWidget(parent) {}

 signals:
  // A click (press and release) on the entry that was selected before it and still is.
  void selectedEntryClicked(QListWidgetItem* item);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  QListWidgetItem* pressedSelected_ = nullptr;
};

}  // namespace tollory

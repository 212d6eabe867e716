#include "ui/brand_list.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace tollory {

void BrandList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // The view makes its first entry current when it gets the focus with none, and the arrow
  // keys then start from there; with nothing selected the list starts before the first entry.
  if (selectedItems().isEmpty() && currentIndex().isValid()) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
}

void BrandList::mousePressEvent(QMouseEvent* event) {
  QListWidgetItem* item = itemAt(event->position().toPoint());
  pressedSelected_ = item != nullptr && item->isSelected() ? item : nullptr;
  QListWidget::mousePressEvent(event);
}

void BrandList::mouseReleaseEvent(QMouseEvent* event) {
  QListWidgetItem* const pressed = pressedSelected_;
  pressedSelected_ = nullptr;
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && pressed != nullptr && pressed->isSelected() &&
      itemAt(event->position().toPoint()) == pressed) {
    emit selectedEntryClicked(pressed);
  }
}

QModelIndex BrandList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // From before the first entry the view would start every move at the first one; End still
  // goes to the last.
  if (action == MoveEnd && !currentIndex().isValid() && count() > 0) {
    return indexFromItem(item(count() - 1));
  }
  return QListWidget::moveCursor(action, modifiers);
}

}  // namespace tollory

#pragma once

#include <QMainWindow>

namespace tollory {

class rizEdidodoz : public QMainWindow {
  Q_OBJECT

 public:
  explicit rizEdidodoz(QWidget* parent = nullptr);
};

}  // namespace tollory

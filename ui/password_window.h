#pragma once

#include <QColor>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "host/qt/message_sink.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tollory {

// The exit lock: the program ends only when the password typed here matches the first field of
// the password file. The window deletes itself when closed, so each opening starts afresh.
class PasswordWindow : public QWidget {
  Q_OBJECT

 public:
  // `background` is the main window's colour at the moment of opening; `closeMainWindow` is
  // called after the goodbye message when the password matches.
  PasswordWindow(MessageSink& messages, std::filesystem::path passwordFile,
                 std::string decimalSeparator, const QColor& background,
                 std::function<void()> closeMainWindow, QWidget* parent = nullptr);

 protected:
  // Enter anywhere in the window presses the default button, as it would in a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CheckPassword();

  MessageSink& messages_;
  std::filesystem::path passwordFile_;
  std::string decimalSeparator_;
  std::function<void()> closeMainWindow_;

  QLabel* label1_ = nullptr;
  QLineEdit* txtPwd_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace tollory

#pragma once

// What a message box does while it is up, for RecordingMessages::whileShown.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <string>

#include "host/qt/message_box.h"
#include "tests/support/recording_messages.h"

namespace tollory::testing {

// A box's own event loop, for as long as a user takes to read the message.
inline RecordingMessages::WhileShown ReadingFor(int milliseconds) {
  return [milliseconds](const std::string&, QWidget*) { QTest::qWait(milliseconds); };
}

// The real modal box, dismissed with Enter once it is up, as a user would.
inline RecordingMessages::WhileShown RealBoxes() {
  return [](const std::string& text, QWidget* owner) {
    QTimer::singleShot(150, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
    });
    MessageBox().ShowMessage(text, owner);
  };
}

}  // namespace tollory::testing

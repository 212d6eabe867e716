#pragma once

// Stand-ins for the host services, so window tests neither block on message boxes nor touch
// the user's settings.

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "host/colour_dialog.h"
#include "host/file_checker.h"
#include "host/message_sink.h"
#include "host/program_starter.h"
#include "host/qt/clock.h"
#include "host/qt/message_box.h"
#include "host/settings_store.h"
#include "host/system_colours.h"

namespace tollory::testing {

class FakeMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view text, QWidget* owner) override {
    shown.emplace_back(text);
    owners.emplace_back(owner);
    if (onShow) onShow(shown.back());
    // A box's own event loop, for as long as a user takes to read it.
    if (readingMs > 0) QTest::qWait(readingMs);
    if (realBoxes) {
      // The real modal box, dismissed with Enter once it is up, as a user would.
      QTimer::singleShot(150, [] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
      });
      MessageBox().ShowMessage(text, owner);
    }
  }
  std::vector<std::string> shown;
  std::vector<QPointer<QWidget>> owners;           // the window each message was shown by
  std::function<void(const std::string&)> onShow;  // runs while the "box" is up
  bool realBoxes = false;
  int readingMs = 0;
};

class FixedClock : public Clock {
 public:
  QDateTime Now() const override { return now; }
  QDateTime now = QDateTime(QDate(2026, 12, 22), QTime(13, 4, 5));
};

class FakeSettings : public SettingsStore {
 public:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override {
    const auto found = values.find({application, section, key});
    return found == values.end() ? fallback : found->second;
  }
  bool Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& text) override {
    if (failWrites) return false;
    values[{application, section, key}] = text;
    return true;
  }
  std::map<Key, std::string> values;
  bool failWrites = false;
};

class FakeColourDialog : public ColourDialog {
 public:
  std::optional<std::uint32_t> ShowColor(std::uint32_t initial) override {
    shownWith.push_back(initial);
    if (fail) throw std::runtime_error("dialog failed");
    return answer;
  }
  std::optional<std::uint32_t> answer;  // nothing: the user cancels
  bool fail = false;
  std::vector<std::uint32_t> shownWith;
};

class FakeSystemColours : public SystemColours {
 public:
  std::optional<std::uint32_t> Rgb(int index) const override {
    if (index == 10) return 0x00B4B4B4u;
    if (index == 15) return 0x00F0F0F0u;
    return std::nullopt;
  }
};

class RecordingStarter : public ProgramStarter {
 public:
  bool Start(const std::string& path) override {
    started.push_back(path);
    return succeed;
  }
  std::vector<std::string> started;
  bool succeed = true;
};

}  // namespace tollory::testing

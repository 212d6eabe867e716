#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/qt/message_sink.h"

namespace tollory::testing {

// Stands in for the message box: records each message and the window it was shown for, then
// runs `whileShown`, when set, for as long as the "box" is up. That is where a test acts while
// a box would be open, or runs a box's own event loop (tests/support/message_boxes.h).
class RecordingMessages : public MessageSink {
 public:
  using WhileShown = std::function<void(const std::string& text, QWidget* owner)>;

  void ShowMessage(std::string_view text, QWidget* owner) override {
    shown.emplace_back(text);
    owners.push_back(owner);
    if (whileShown) whileShown(shown.back(), owner);
  }

  std::vector<std::string> shown;
  std::vector<QWidget*> owners;  // the window each message was shown for
  WhileShown whileShown;
};

}  // namespace tollory::testing

#pragma once

#include <string_view>

namespace tollory {

// Shows one message to the user and returns when it has been dismissed: a modal box with the
// text, one OK button and no icon, captioned with the application title.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace tollory

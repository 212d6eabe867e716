#pragma once

#include <string_view>

class QWidget;

namespace tollory {

// Shows one message to the user and returns when it has been dismissed: a modal box with the
// text, one OK button and no icon, captioned with the application title. The box belongs to
// `owner`, the window that shows the message: it is centred on that window, keeps it above
// the other windows while it is up, and hands the focus back to it when it closes. A null
// owner gives a box of its own.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(std::string_view text, QWidget* owner) = 0;
};

}  // namespace tollory

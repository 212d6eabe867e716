#pragma once

#include "host/qt/message_sink.h"

namespace tollory {

// The real message box: modal, the text, one OK button, no icon, the application title as
// caption, owned by the window that shows it.
class MessageBox : public MessageSink {
 public:
  void ShowMessage(std::string_view text, QWidget* owner) override;
};

}  // namespace tollory

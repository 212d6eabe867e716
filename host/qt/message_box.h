#pragma once

#include <QPointer>
#include <QWidget>

#include "host/message_sink.h"

namespace tollory {

// The real message box: modal, the text, one OK button, no icon, the application title as
// caption.
class MessageBox : public MessageSink {
 public:
  explicit MessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowMessage(std::string_view text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tollory

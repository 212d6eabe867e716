#include "app/toolkit_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace tollory {
namespace {

// The context's texts are the toolkit's own constants, which outlive the start.
struct Held {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};

QtMessageHandler previous = nullptr;
std::vector<Held>* held = nullptr;
// The font warm-up's thread uses the toolkit while it starts, and may speak too.
std::mutex heldLock;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(heldLock);
  if (held == nullptr) {
    // The start ended while this message was on its way.
    lock.unlock();
    qt_message_output(type, context, text);
    return;
  }
  if (type != QtFatalMsg) {
    held->push_back(
        Held{type, context.file, context.line, context.function, context.category, text});
    return;
  }
  const QString first = held->empty() ? text : held->front().text;
  const std::string reason = first.section('\n', 0, 0).trimmed().toStdString();
  std::fprintf(stderr, "tollory-shoes: cannot open the order form on a display: %s\n",
               reason.c_str());
  std::_Exit(1);
}

}  // namespace

ToolkitStart::ToolkitStart() {
  held = new std::vector<Held>;
  previous = qInstallMessageHandler(&Hold);
}

ToolkitStart::~ToolkitStart() { Done(); }

void ToolkitStart::Discard() {
  {
    const std::lock_guard lock(heldLock);
    if (held != nullptr) held->clear();
  }
  Done();
}

void ToolkitStart::Done() {
  std::unique_lock lock(heldLock);
  if (held == nullptr) return;
  qInstallMessageHandler(previous);
  std::vector<Held>* const messages = held;
  held = nullptr;
  lock.unlock();
  for (const Held& message : *messages) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    qt_message_output(message.type, context, message.text);
  }
  delete messages;
}

}  // namespace tollory

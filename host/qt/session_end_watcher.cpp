/*
 * Merges the save request, heeded only off xcb, and the application's Quit event into a single
 * sessionEnding signal.
 */
#include "host/qt/session_end_watcher.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace tollory {

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { Ending(); });
  }
  // Seen before the application itself handles it.
  qApp->installEventFilter(this);
}

// False lets the Quit travel on to the application.
bool SessionEndWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) Ending();
  return false;
}

void SessionEndWatcher::Ending() {
  if (ending_) return;
  // Set before emitting, so a Quit raised by a slot cannot emit again.
  ending_ = true;
  emit sessionEnding();
}

}  // namespace tollory

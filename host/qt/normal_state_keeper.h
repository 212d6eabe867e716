#pragma once

class QWidget;

namespace tollory {

// Keeps `window` in its normal state. Some desktops draw minimise and maximise buttons, or
// offer those actions in a title-bar menu, by double click or by keys, whatever a window asks
// (openbox 3.6 leaves them on every resizable window, and iconifies a dialog's owner along
// with the dialog); a minimise, maximise or full-screen change that the desktop makes is undone
// as soon as the window hears of it. On Wayland the window hears of no minimise but one that
// Qt's own title bar asks for.
void KeepInNormalState(QWidget* window);

}  // namespace tollory

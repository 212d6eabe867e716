#pragma once

class QWidget;

namespace tollory {

// Asks the window manager to frame `window` with a title bar and a border only: no window
// menu and no minimise or maximise button. Qt 6.4 tells an X11 window manager only which
// functions a window allows, and some (xfwm4) then still draw the title bar's window menu,
// which only the decorations field of the same hint takes away. Call it before the window is
// first shown: it makes the native window then. It does nothing off X11.
void AskForPlainFrame(QWidget* window);

// Asks an X11 window manager to treat `window`, a window of type Qt::Window that belongs to no
// other, as a utility window: KWin offers a minimise button on every dialog, and on every
// transient that has no window of its own shown, which a box shown before any window is. Call
// it before the window is first shown: it makes the native window then. It does nothing off
// X11.
void AskForOwnerlessUtility(QWidget* window);

}  // namespace tollory

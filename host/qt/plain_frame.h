#pragma once

class QWindow;

namespace tollory {

// Asks the window manager to frame `window` with a title bar and a border only: no window
// menu and no minimise or maximise button. Qt 6.4 tells an X11 window manager only which
// functions a window allows, and some (xfwm4) then still draw the title bar's window menu,
// which only the decorations field of the same hint takes away. Call it once the native window
// exists and before it is first shown; it does nothing off X11.
void AskForPlainFrame(QWindow* window);

// Asks an X11 window manager to treat `window`, a window of type Qt::Window that belongs to no
// other, as a utility window: KWin offers a minimise button on every dialog, and on every
// transient that has no window of its own shown, which a box shown before any window is. Call
// it once the native window exists and before it is first shown; it does nothing off X11.
void AskForOwnerlessUtility(QWindow* window);

}  // namespace tollory

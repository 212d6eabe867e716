#pragma once

class QWindow;

namespace tollory {

// Asks the window manager to frame `window` with a title bar and a border only: no window
// menu and no minimise or maximise button. Qt 6.4 tells an X11 window manager only which
// functions a window allows, and some (xfwm4) then still draw the title bar's window menu,
// which only the decorations field of the same hint takes away. Call it once the native window
// exists and before it is first shown; it does nothing off X11.
void AskForPlainFrame(QWindow* window);

}  // namespace tollory

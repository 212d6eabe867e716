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

// Asks a Wayland compositor to place `window` by `owner`, whose transient it becomes: there a
// compositor places a window by its owner only when it is the owner's transient, and a program
// cannot place it itself. It does nothing elsewhere: on X11 the window keeps its own place, and
// a transient there would take the focus from its owner when the owner is activated.
void AskToBePlacedByOwner(QWidget* window, QWidget* owner);

}  // namespace tollory

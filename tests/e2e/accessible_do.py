"""Acts on the running program over AT-SPI, where a test has no way to send it keys or clicks
(a Wayland compositor takes them only from its own input devices).

Usage: accessible_do.py press WINDOW NAME      does the first action of the control named NAME
                                              (a button's press, a menu item's click)
       accessible_do.py type WINDOW NAME TEXT  sets the text of the text box named NAME
WINDOW is the caption of the program's window that holds the control. Each waits up to 10 s for
the control to appear, and exits 1 naming what it did not find.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "tollory-shoes"


def controls(node):
    yield node
    for child in node:
        if child is not None:
            yield from controls(child)


def find(window_name, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != APP_NAME:
            continue
        for window in app:
            if window is None or window.name != window_name:
                continue
            for control in (c for child in window if child is not None for c in controls(child)):
                # A menu item is not showing while its menu is closed, yet it can be clicked.
                if control.name == name and control.getState().contains(pyatspi.STATE_ENABLED):
                    return control
    return None


def act(command, control, text):
    if command == "press":
        control.queryAction().doAction(0)
    elif command == "type":
        control.queryEditableText().setTextContents(text)
    else:
        sys.exit(f"unknown command {command}")


def main():
    command, window_name, name = sys.argv[1:4]
    text = sys.argv[4] if len(sys.argv) > 4 else ""
    deadline = time.monotonic() + 10
    while True:
        try:
            if (control := find(window_name, name)) is not None:
                act(command, control, text)
                return
        except GLib.GError as error:
            # The program renews its controls' objects while it starts and as windows open.
            last = error
        else:
            last = "not found"
        if time.monotonic() > deadline:
            sys.exit(f'no enabled control "{name}" in the window "{window_name}": {last}')
        time.sleep(0.2)


main()

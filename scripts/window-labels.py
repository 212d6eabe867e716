"""Prints the texts of the labels of the window titled sys.argv[1], one a line, read through
the accessibility bus; waits up to 20 seconds for the window to show one, exits 1 when none.
Run it with Debian's /usr/bin/python3, which has pyatspi (package python3-pyatspi)."""

import sys
import time

import pyatspi


def labels(node, found):
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        found.append(node.name)
    for i in range(node.childCount):
        labels(node.getChildAtIndex(i), found)


def window_labels(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in filter(None, (desktop.getChildAtIndex(i) for i in range(desktop.childCount))):
        for window in filter(None, (app.getChildAtIndex(j) for j in range(app.childCount))):
            if window.name == title:
                found = []
                labels(window, found)
                if found:
                    return found
    return []


def main():
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        found = window_labels(sys.argv[1])
        if found:
            print("\n".join(found))
            return 0
        time.sleep(0.2)
    return 1


if __name__ == "__main__":
    sys.exit(main())

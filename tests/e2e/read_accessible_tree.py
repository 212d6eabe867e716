"""Reads the running order form over AT-SPI, as a screen reader would, and checks that every
control is there with its name, text and state; then clicks a brand and a shoe type where
AT-SPI says they are and checks that the states and texts follow.

Usage: read_accessible_tree.py ADULT_PRICE_FILE
Exits 0 when everything is as expected, 1 with a list of differences otherwise.
"""

import re
import subprocess
import sys
import time
from dataclasses import dataclass, field

import pyatspi

APP_NAME = "tollory-shoes"
CAPTION = "Tollory Feet - Dellimar's Shoe Store"
TYPES = ["Crosstrainers", "Basketball", "Fitness", "Running", "Walking"]
BRANDS = ["Adidas", "Reebok", "Nike", "Etonic", "Converse"]

ENABLED = pyatspi.STATE_ENABLED
CHECKED = pyatspi.STATE_CHECKED
FOCUSED = pyatspi.STATE_FOCUSED
SELECTED = pyatspi.STATE_SELECTED


@dataclass
class Control:
    role: int
    name: str
    text: str | None = None  # what the Text interface reads, when it is checked
    on: set = field(default_factory=set)  # states that must be set
    off: set = field(default_factory=set)  # states that must be clear
    count: int = 1


def role_text(role):
    return str(pyatspi.Role(int(role))).removeprefix("ROLE_").replace("_", " ").lower()


def state_text(state):
    return pyatspi.stateToString(pyatspi.StateType(int(state)))


def describe(control):
    return f'{role_text(control.role)} "{control.name}"'


# The form right after start-up: Adult chosen, no brand, every row disabled and unticked.
# Qt reads a label's caption as it is, trailing blanks included.
START = (
    [
        Control(pyatspi.ROLE_FRAME, CAPTION),
        Control(pyatspi.ROLE_LABEL, "Please Select Brand:", on={ENABLED}),
        Control(pyatspi.ROLE_LIST, "Brand", on={ENABLED, FOCUSED}),
        Control(pyatspi.ROLE_PANEL, "For:", on={ENABLED}),
        Control(pyatspi.ROLE_RADIO_BUTTON, "Adult", on={ENABLED, CHECKED}),
        Control(pyatspi.ROLE_RADIO_BUTTON, "Children", on={ENABLED}, off={CHECKED}),
    ]
    + [
        Control(pyatspi.ROLE_LABEL, caption, on={ENABLED})
        for caption in ["Type", "Price", "Qty", "SubTotal", "Your Total is:  "]
    ]
    + [Control(pyatspi.ROLE_LABEL, sign, count=5) for sign in ["X", "="]]
    + [Control(pyatspi.ROLE_CHECK_BOX, t, off={ENABLED, CHECKED}) for t in TYPES]
    + [
        Control(pyatspi.ROLE_TEXT, f"{t} {box}", text, off={ENABLED})
        for t in TYPES
        for box, text in [("price", "$0.00"), ("quantity", "0"), ("subtotal", "$0.00")]
    ]
    + [
        Control(pyatspi.ROLE_TEXT, "Total", "$0.00", off={ENABLED}),
        Control(pyatspi.ROLE_PUSH_BUTTON, "Calculate", on={ENABLED}),
        Control(pyatspi.ROLE_PUSH_BUTTON, "Reset", on={ENABLED}),
    ]
)


class Node:
    """One accessible object as read at one moment."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = int(accessible.getRole())
        self.name = accessible.name or ""
        self.states = {int(state) for state in accessible.getState().getStates()}
        try:
            self.text = accessible.queryText().getText(0, -1)
        except NotImplementedError:
            self.text = None

    def __str__(self):
        text = "" if self.text is None else f" text {self.text!r}"
        states = ",".join(sorted(state_text(s) for s in self.states))
        return f'{role_text(self.role)} "{self.name}"{text} [{states}]'


def read_tree(root):
    nodes = []

    def walk(accessible):
        nodes.append(Node(accessible))
        for child in accessible:
            if child is not None:
                walk(child)

    walk(root)
    return nodes


def find_application(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP_NAME:
                for child in app:
                    if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                        return app
        time.sleep(0.2)
    return None


def differences(nodes, expected):
    """What the tree lacks or shows differently from the expected controls."""
    found = []
    for control in expected:
        matches = [n for n in nodes if n.role == control.role and n.name == control.name]
        if len(matches) != control.count:
            found.append(f"- {describe(control)}: {len(matches)} found, {control.count} expected")
            continue
        for node in matches:
            if control.text is not None and node.text != control.text:
                found.append(
                    f"- {describe(control)}: text {node.text!r}, expected {control.text!r}"
                )
            for state in sorted(control.on - node.states):
                found.append(f"- {describe(control)}: not {state_text(state)}")
            for state in sorted(control.off & node.states):
                found.append(f"- {describe(control)}: {state_text(state)}, expected not")
    return found


def list_item_differences(nodes, selected):
    """The brand list holds the five brands in order; only `selected` is selected."""
    lists = [n for n in nodes if n.role == pyatspi.ROLE_LIST and n.name == "Brand"]
    if len(lists) != 1:
        return []  # already reported as a missing control
    items = [Node(child) for child in lists[0].accessible if child is not None]
    names = [item.name for item in items]
    found = []
    if names != BRANDS:
        found.append(f"- brand list items {names}, expected {BRANDS}")
    chosen = [item.name for item in items if SELECTED in item.states]
    if chosen != selected:
        found.append(f"- selected brands {chosen}, expected {selected}")
    return found


CLOCK = re.compile(r"\d.*\d{1,2}:\d{2}:\d{2}")


def clock_labels(nodes):
    """The names of the labels that read like the clock's date and time."""
    return [n.name for n in nodes if n.role == pyatspi.ROLE_LABEL and CLOCK.search(n.name)]


def settle(app, check, seconds=10):
    """Reads the tree until `check` finds nothing wrong, or the time is up; the last findings."""
    deadline = time.monotonic() + seconds
    while True:
        nodes = read_tree(app)
        found = check(nodes)
        if not found or time.monotonic() >= deadline:
            return nodes, found
        time.sleep(0.2)


def report(step, nodes, found):
    print(f"FAIL: {step}: what the tree lacks or shows otherwise:")
    for line in found:
        print(f"  {line}")
    print("The tree as read:")
    for node in nodes:
        print(f"  {node}")


def node_named(nodes, role, name):
    return next(n for n in nodes if n.role == role and n.name == name)


def adult_price(price_file, brand, shoe_type):
    """The money text of one price in the sample file: the brand's last record counts."""
    price = 0
    with open(price_file, encoding="latin-1") as lines:
        for line in lines:
            fields = [f.strip().strip('"') for f in line.strip().split(",")]
            if len(fields) == 6 and fields[0].upper() == brand.upper():
                price = round(float(fields[1 + TYPES.index(shoe_type)]))
    return f"${price}.00"


def click_centre(accessible):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(
        ["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
        check=True,
        timeout=10,
    )


def main():
    price_file = sys.argv[1]
    app = find_application(30)
    if app is None:
        names = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
        print(f"FAIL: no application {APP_NAME!r} with a window on the bus; there are {names}")
        return 1

    nodes, found = settle(app, lambda n: differences(n, START) + list_item_differences(n, []))
    if found:
        report("at start-up", nodes, found)
        return 1
    print("At start-up, as a screen reader reads it:")
    for node in nodes:
        print(f"  {node}")

    # The clock is the label whose name is the changing date and time; it has to keep up.
    def one_clock(n):
        found = clock_labels(n)
        return [] if len(found) == 1 else [f"- one label with the date and time, found {found}"]

    nodes, found = settle(app, one_clock, seconds=3)
    if found:
        report("the clock", nodes, found)
        return 1
    first = clock_labels(nodes)[0]

    def clock_moved(n):
        if found := one_clock(n):
            return found
        return [f"- the clock still reads {first!r}"] if clock_labels(n) == [first] else []

    nodes, found = settle(app, clock_moved, seconds=3)
    if found:
        report("the clock, 3 s later", nodes, found)
        return 1
    print(f"The clock label reads {first!r}, then {clock_labels(nodes)[0]!r}")

    # A click on "Nike", where AT-SPI says it is, offers all five shoe types for adults.
    brand_list = node_named(nodes, pyatspi.ROLE_LIST, "Brand").accessible
    nike = next(child for child in brand_list if child is not None and child.name == "Nike")
    click_centre(nike)
    offered = [Control(pyatspi.ROLE_CHECK_BOX, t, on={ENABLED}, off={CHECKED}) for t in TYPES]
    nodes, found = settle(
        app, lambda n: differences(n, offered) + list_item_differences(n, ["Nike"])
    )
    if found:
        report('after a click on "Nike"', nodes, found)
        return 1
    print('After a click on "Nike": the five check boxes are enabled, "Nike" is selected')

    # Ticking "Running" prices the row and opens its quantity box.
    click_centre(node_named(nodes, pyatspi.ROLE_CHECK_BOX, "Running").accessible)
    price = adult_price(price_file, "Nike", "Running")
    ticked = [
        Control(pyatspi.ROLE_CHECK_BOX, "Running", on={ENABLED, CHECKED}),
        Control(pyatspi.ROLE_TEXT, "Running price", price, off={ENABLED}),
        Control(pyatspi.ROLE_TEXT, "Running quantity", "0", on={ENABLED}),
        Control(pyatspi.ROLE_TEXT, "Running subtotal", "$0.00", off={ENABLED}),
    ]
    nodes, found = settle(app, lambda n: differences(n, ticked))
    if found:
        report('after a click on "Running"', nodes, found)
        return 1
    print(f'After a click on "Running": checked, price {price}, quantity box enabled')
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())

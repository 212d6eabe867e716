"""Reads the running order form over AT-SPI, as a screen reader would, and checks that every
control is there with its name, text and state; then clicks a brand and a shoe type where
AT-SPI says they are and checks that the states and texts follow.

Then it types a quantity and presses Calculate, listening for the total's change; asks every
text box every text question at every offset (none may hang, none may read a typed password
character); and reads the password window and the About dialog as a screen reader meets them.

Usage: read_accessible_tree.py ADULT_PRICE_FILE
Exits 0 when everything is as expected, 1 with a list of differences otherwise.
"""

import re
import subprocess
import sys
import time
from dataclasses import dataclass, field

import pyatspi
from gi.repository import GLib

APP_NAME = "tollory-shoes"
CAPTION = "Tollory Feet - Dellimar's Shoe Store"
TYPES = ["Crosstrainers", "Basketball", "Fitness", "Running", "Walking"]
BRANDS = ["Adidas", "Reebok", "Nike", "Etonic", "Converse"]

ENABLED = pyatspi.STATE_ENABLED
CHECKED = pyatspi.STATE_CHECKED
FOCUSED = pyatspi.STATE_FOCUSED
SELECTED = pyatspi.STATE_SELECTED
SHOWING = pyatspi.STATE_SHOWING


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

    found = after_calculate(app, nodes, price)
    found = found or text_queries(app)
    found = found or names_and_about(app)
    found = found or password_window(app)
    if found:
        for line in found:
            print(f"FAIL: {line}")
        return 1
    print("PASS")
    return 0


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=20)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=20)


class Listener:
    """Collects AT-SPI events of some types, as a screen reader would hear them."""

    def __init__(self, *types):
        self.heard = []
        self.types = types
        for event_type in types:
            pyatspi.Registry.registerEventListener(self.on_event, event_type)

    def on_event(self, event):
        try:
            name = event.source.name or ""
            role = int(event.source.getRole())
        except Exception:  # the source may be gone already
            name, role = "", -1
        self.heard.append((event.type, name, role, event.any_data, event.detail1))

    def pump(self, seconds, until=lambda: False):
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and not until():
            while context.iteration(False):
                pass
            time.sleep(0.05)

    def close(self):
        for event_type in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, event_type)


def after_calculate(app, nodes, price):
    """12 typed into the Running quantity, then Calculate: the total's change is heard."""
    listener = Listener("object:text-changed", "object:state-changed:showing")
    click_centre(node_named(nodes, pyatspi.ROLE_TEXT, "Running quantity").accessible)
    keys("End", "BackSpace")
    typed("12")
    nodes, found = settle(app, lambda n: differences(
        n, [Control(pyatspi.ROLE_TEXT, "Running quantity", "12", on={ENABLED})]))
    if found:
        return [f"typing 12 into the Running quantity: {found}"]
    dollars = int(price.strip("$").split(".")[0])
    total = f"${12 * dollars}.00"
    click_centre(node_named(nodes, pyatspi.ROLE_PUSH_BUTTON, "Calculate").accessible)

    def total_heard():
        return any(e[1] == "Total" and e[0].startswith("object:text-changed:insert")
                   and e[3] == total for e in listener.heard)

    # A screen reader speaks a notification when it shows: the amounts that changed away from
    # the focus are named in one, or in two when the focus leaving the row priced it first.
    wanted = [f"Running subtotal {total}", f"Your Total is: {total}"]

    def announced():
        named = [e[1] for e in listener.heard if e[0] == "object:state-changed:showing"
                 and e[4] == 1 and e[2] == pyatspi.ROLE_NOTIFICATION]
        return all(any(w in name for name in named) for w in wanted)

    listener.pump(15, lambda: total_heard() and announced())
    # A notice is gone from the window once it was sent: no review of the window finds it.
    shown = [n.name for n in read_tree(app) if n.role == pyatspi.ROLE_NOTIFICATION
             and SHOWING in n.states]
    # Calculate once more, with nothing changed: the total is announced again.
    before = len(listener.heard)
    # Pressed through its action: the pointer already rests on it, and --sync would wait for
    # a move that never comes.
    node_named(nodes, pyatspi.ROLE_PUSH_BUTTON, "Calculate").accessible.queryAction().doAction(0)

    def announced_again():
        return any(e[0] == "object:state-changed:showing" and e[4] == 1
                   and e[2] == pyatspi.ROLE_NOTIFICATION and f"Your Total is: {total}" in e[1]
                   for e in listener.heard[before:])

    listener.pump(15, announced_again)
    listener.close()
    subtotal_heard = any(e[1] == "Running subtotal" and e[3] == total for e in listener.heard)
    found = []
    if not total_heard():
        found.append(f"no text change to {total!r} heard on Total; heard {listener.heard}")
    if not subtotal_heard:
        found.append(f"no text change to {total!r} heard on Running subtotal")
    if not announced():
        notices = [e for e in listener.heard if e[2] == pyatspi.ROLE_NOTIFICATION]
        found.append(f"no notification of {wanted} shown; heard {notices}")
    if shown:
        found.append(f"notifications still showing after they were sent: {shown}")
    if not announced_again():
        found.append(f"a second Calculate, with nothing changed, did not announce {total}")
    if not found:
        print(f"After 12 and Calculate: heard the subtotal and the total change to {total}, "
              f"and a notification of each, none left showing; Calculate again announced it")
    return found


# Every way a screen reader cuts a text; Qt's own line edit hung on the word ones.
BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]


def ask_everything(accessible):
    """Every text question at every offset, the end included; what was read, or the faults."""
    text = accessible.queryText()
    whole = text.getText(0, -1)
    count = text.characterCount
    read = [whole]
    faults = []
    if count != len(whole):
        faults.append(f"{count} characters counted, {len(whole)} read")
    for offset in range(count + 1):
        for boundary in BOUNDARIES:
            for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                piece, start, end = ask(offset, boundary)
                read.append(piece)
                if piece != whole[start:end]:
                    faults.append(f"{ask.__name__}({offset}, {boundary}) gave {piece!r} "
                                  f"for [{start}, {end})")
        attributes, start, end = text.getAttributeRun(offset, False)
        if (start, end) != (0, count):
            faults.append(f"attribute run at {offset} covers [{start}, {end}) of {count}")
    # The word under the caret at the end of a number is the number (what Ctrl+Right asks),
    # whether its start or its end is asked for.
    if whole and " " not in whole:
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END):
            piece, _, _ = text.getTextAtOffset(count, boundary)
            if piece != whole:
                faults.append(f"the word at the end ({boundary}) is {piece!r}, expected {whole!r}")
    # The end of the text, where the caret stands after the last character, lies just after
    # it on the same line.
    if count > 0:
        x, y, width, height = text.getCharacterExtents(count - 1, pyatspi.DESKTOP_COORDS)
        end = text.getCharacterExtents(count, pyatspi.DESKTOP_COORDS)
        if abs(end[0] - (x + width)) > 1 or (end[1], end[3]) != (y, height) or end[2] <= 0:
            faults.append(f"the end of the text lies at {end}, the last character at "
                          f"{(x, y, width, height)}")
    return read, faults


def timed_questions(accessible, label):
    started = time.monotonic()
    try:
        read, faults = ask_everything(accessible)
    except Exception as error:  # a hung program answers with a D-Bus timeout
        return [], [f"{label}: text questions failed: {error}"]
    seconds = time.monotonic() - started
    if seconds > 20:
        faults.append(f"{label}: the questions took {seconds:.1f} s")
    return read, [f"{label}: {fault}" for fault in faults]


def text_queries(app):
    """Every box of the order form answers every text question correctly and at once."""
    found = []
    boxes = [n for n in read_tree(app) if n.role == pyatspi.ROLE_TEXT]
    for node in boxes:
        _, faults = timed_questions(node.accessible, node.name)
        found += faults
    if not found:
        print(f"Every text question answered on all {len(boxes)} boxes of the order form")
    return found


def window_named(app, role, name, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for child in app:
            if child is not None and child.name == name:
                return child
        time.sleep(0.2)
    return None


PASSWORD_TYPED = "Shoe9"


def password_window(app):
    """File, Exit by keys: a dialog whose box reads and sends masks only."""
    listener = Listener("object:text-changed")
    keys("alt+f", "x")
    window = window_named(app, pyatspi.ROLE_DIALOG, "Password")
    if window is None:
        listener.close()
        return ["no window named Password after File, Exit"]
    found = []
    if window.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
        found.append(f"the password window is a {role_text(window.getRole())}")
    nodes = read_tree(window)
    boxes = [n for n in nodes if n.role == pyatspi.ROLE_PASSWORD_TEXT]
    if len(boxes) != 1 or boxes[0].name != "Password":
        listener.close()
        return found + [f"one password text named Password expected; the window: "
                        + "; ".join(str(n) for n in nodes)]
    box = boxes[0].accessible
    if boxes[0].text != "*****":
        found.append(f"the initial text reads {boxes[0].text!r}, expected five masks")
    typed(PASSWORD_TYPED)
    listener.pump(10, lambda: box.queryText().characterCount == len(PASSWORD_TYPED))
    listener.pump(1)
    listener.close()
    read, faults = timed_questions(box, "password box")
    found += faults
    heard = [str(e[3]) for e in listener.heard if e[1] == "Password"]
    inserted = [e for e in listener.heard if e[1] == "Password" and e[0].endswith(":insert")]
    if len(inserted) < len(PASSWORD_TYPED):
        found.append(f"{len(inserted)} insertions heard for {len(PASSWORD_TYPED)} keys")
    # Everything read or heard is masks; name and description hold nothing that was typed.
    for piece in read + heard:
        if piece.strip("*"):
            found.append(f"a typed character reached the bus: {piece!r}")
    for piece in [box.name or "", box.description or ""]:
        if PASSWORD_TYPED in piece or "Text1" in piece:
            found.append(f"the typed text is in {piece!r}")
    if not found:
        print(f"The password window is a {role_text(window.getRole())}; typing "
              f"{len(PASSWORD_TYPED)} keys was heard as {heard}, read as {read[0]!r}")
    return found


def names_and_about(app):
    """The menus carry their captions, the age group names its buttons, and the About
    dialog describes itself with title, version and description."""
    found = []
    main = next(child for child in app if child is not None and child.name == CAPTION)
    nodes = read_tree(main)
    menus = {n.name for n in nodes if n.role in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU)}
    for name in ["File", "Preferences", "Colors", "Help"]:
        if name not in menus:
            found.append(f"no menu named {name!r}; menus {sorted(menus)}")
    for button in ["Adult", "Children"]:
        node = node_named(nodes, pyatspi.ROLE_RADIO_BUTTON, button)
        labels = [r.getTarget(i).name for r in node.accessible.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(r.getNTargets())]
        if "For:" not in labels:
            found.append(f"{button!r} is labelled by {labels}, not by the group \"For:\"")
    keys("alt+h", "a")
    about = window_named(app, pyatspi.ROLE_DIALOG, "About Tollory Shoes System")
    if about is None:
        return found + ["no About dialog after Help, About"]
    if about.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
        found.append(f"the About dialog is a {role_text(about.getRole())}")
    # A screen reader reads the caption, then the labels of three words or more that the
    # caption does not hold, in screen order, then a description: the version must be one of
    # those labels, and the description must not say the labels again.
    description = about.description or ""
    labels = [n for n in read_tree(about) if n.role == pyatspi.ROLE_LABEL and n.name]
    read = [n.name for n in labels if len(n.name.split()) >= 3 and n.name not in about.name]
    for label in labels:
        if label.name in description:
            found.append(f"the About dialog's description {description!r} repeats {label.name!r}")
    wanted = ["1.0.0", "Dellimar's Shoe Store"]
    if len(read) < 2 or not all(w in r for w, r in zip(wanted, read)):
        found.append(f"the About dialog's labels read {read}, not the version then {wanted[1]!r}")
    keys("Escape")
    if window_stays(app, "About Tollory Shoes System"):
        found.append("Esc left the About dialog open")
    if not found:
        print(f"Menus {sorted(menus)}; the age group names its buttons; About reads {read}")
    return found


def window_stays(app, name, seconds=15):
    """True when a window of that name is still there after the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not any(child is not None and child.name == name for child in app):
            return False
        time.sleep(0.2)
    return True


if __name__ == "__main__":
    sys.exit(main())

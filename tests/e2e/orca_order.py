"""Takes one order and leaves the program by keys alone while Orca speaks, and checks what was
spoken at each step: the brand, "checked", the price, the quantity, the total after every
Calculate, the row as flat review reads it, the colour commands, the About dialog read once,
the password window's prompt and the messages. Quick access-key chords that show a message
leave the focus where it was. No character of a typed password is spoken or logged, and the
program answers over AT-SPI after every key.

Each step waits for its own key words (or for the AT-SPI state it is about), never for a
fixed time, and asks for the words it needs rather than a count of utterances: a busy speech
pipeline merges, splits and drops utterances.

Usage: orca_order.py SPOKEN_FILE DATA_FOLDER ORCA_DEBUG_LOG [LOG...]
(every log, Orca's too, is searched for the typed passwords)
Exits 0 when every step was heard as expected, 1 otherwise; prints what was heard at each step.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

APP_NAME = "tollory-shoes"
CAPTION = "Tollory Feet - Dellimar's Shoe Store"
BRANDS = ["Adidas", "Reebok", "Nike", "Etonic", "Converse"]
# Made of letters and digits that no text of the program holds together.
WRONG_PASSWORD = "Kpx4Wv"
NO_TYPE = "Please select at least one type of shoes"
# How often each quick chord runs: the stranded focus showed in about one try of four.
QUICK_TRIES = 3


class Speech:
    """What Orca has said, one utterance a line, read as the file grows."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            return [line.strip() for line in spoken if line.strip()]

    def since_mark(self):
        return self.lines()[self.seen:]

    def mark(self):
        self.seen = len(self.lines())

    def wait_for(self, heard_enough, seconds):
        """Waits until what was spoken since the mark satisfies `heard_enough`, or the time is
        up; what was spoken since the mark."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not heard_enough(self.since_mark()):
            time.sleep(0.05)
        return self.since_mark()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def keys(*names):
    xdotool("key", "--delay", "100", *names)


def typed(text):
    xdotool("type", "--delay", "100", text)


def quick_chord(modifier, key):
    """The modifier down, the key, the modifier up, as fast as the X server takes them."""
    xdotool("keydown", "--delay", "0", modifier, "key", "--delay", "0", key,
            "keyup", "--delay", "0", modifier)


def orca_key(key):
    """A key with Orca's own modifier (Insert) held."""
    xdotool("keydown", "Insert", "key", key, "keyup", "Insert")


def active_window():
    """The name of the window the window manager has made active, or None."""
    found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], check=False,
                           capture_output=True, text=True, timeout=10)
    return found.stdout.strip() if found.returncode == 0 else None


def find_application(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP_NAME and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def answers(app):
    """None when the program answers an AT-SPI question, else what went wrong; a program
    that hangs answers with D-Bus's timeout."""
    started = time.monotonic()
    try:
        windows = [child.name for child in app if child is not None]
    except Exception as error:  # pylint: disable=broad-except
        return f"no answer over AT-SPI after {time.monotonic() - started:.1f} s: {error}"
    return None if windows else "no window on the bus"


def focused_control(app):
    """The control of the order form that has the focus, or None."""
    main = next((w for w in app if w is not None and w.name == CAPTION), None)
    if main is None:
        return None
    # A list's current item counts as focused whether the list has the focus or not.
    return pyatspi.findDescendant(
        main, lambda a: a is not None and a.getRole() != pyatspi.ROLE_LIST_ITEM
        and a.getState().contains(pyatspi.STATE_FOCUSED))


def focused(app):
    """(role, name) of the control of the order form that has the focus, or None."""
    found = focused_control(app)
    return None if found is None else (found.getRoleName(), found.name)


def orca_took_in(orca_log, since, record, seconds=20):
    """Waits until Orca's debug log, from the byte `since` on, records `record`: where Orca
    shows that it has taken in an event that it says nothing for."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(orca_log, "rb") as log:
            log.seek(since)
            if record in log.read().decode("utf-8", errors="replace"):
                return
        time.sleep(0.05)


def typed_into_focus(app, text, seconds=20):
    """Types `text` and waits until the focused box holds it: a screen reader that is busy
    hands the keys on late, and the next key must find them in the box."""
    typed(text)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        box = focused_control(app)
        if box is not None and box.queryText().getText(0, -1) == text:
            return
        time.sleep(0.05)


def price_of(data_folder, brand, column):
    """The dollars of one adult price in the data folder; the brand's last record counts."""
    price = 0
    with open(os.path.join(data_folder, "Adultprices.txt"), encoding="latin-1") as lines:
        for line in lines:
            fields = [f.strip().strip('"') for f in line.strip().split(",")]
            if len(fields) == 6 and fields[0].upper() == brand.upper():
                price = round(float(fields[1 + column]))
    return price


def joined(heard):
    return " | ".join(heard).lower()


def contains(heard, text):
    return text.lower() in joined(heard)


def password_faults(heard, password):
    """What gives the typed password away in `heard`: a character of it echoed alone (as
    "k" or "capital K"), or the whole of it."""
    faults = []
    letters = {c.lower() for c in password}
    for utterance in heard:
        echoed = utterance.lower().strip(" .").removeprefix("capital ")
        if (len(echoed) == 1 and echoed in letters) or \
                password.lower() in utterance.lower().replace(" ", ""):
            faults.append(f"the password is given away in {utterance!r}")
    return faults


def in_order(heard, parts):
    """True when every part was spoken, each after the one before."""
    text, at = joined(heard), 0
    for part in parts:
        at = text.find(part.lower(), at)
        if at < 0:
            return False
        at += len(part)
    return True


def main():
    speech = Speech(sys.argv[1])
    data_folder = sys.argv[2]
    orca_log = sys.argv[3]
    logs = sys.argv[3:]
    with open(os.path.join(data_folder, "Password.txt"), encoding="latin-1") as stored:
        right_password = stored.read().split(",")[0].strip().strip('"')

    app = find_application(60)
    if app is None:
        print("FAIL: the program never came onto the accessibility bus with a window")
        return 1
    faults = []

    def step(what, action, wanted, seconds=30, until=None, live=True):
        """Presses the keys of one step and checks that everything in `wanted` was spoken; it
        waits for that, or for `until` when it is given."""
        if action is not None:
            speech.mark()
            action()
        heard = speech.wait_for(until or (lambda h: all(contains(h, w) for w in wanted)), seconds)
        print(f"{what}: {heard}")
        faults.extend(f"{what}: {w!r} not spoken" for w in wanted if not contains(heard, w))
        if live and (fault := answers(app)) is not None:
            faults.append(f"{what}: {fault}")
        return heard

    def focus_is(what, role, name, seconds=15):
        """The focus is on that control of the form, or comes there within the time; and the
        window manager has made the form the active window, where the next keys go (the
        toolkit counts the form active again as soon as a dialog over it closes)."""
        deadline = time.monotonic() + seconds
        while (now := focused(app)) != (role, name) and time.monotonic() < deadline:
            time.sleep(0.1)
        if now != (role, name):
            faults.append(f"{what}: the focus is on {now}, not on the {role} {name!r}")
        comes_active(what, CAPTION, max(1.0, deadline - time.monotonic()))

    def comes_active(what, name, seconds=15):
        deadline = time.monotonic() + seconds
        while active_window() != name and time.monotonic() < deadline:
            time.sleep(0.1)
        if (window := active_window()) != name:
            faults.append(f"{what}: the active window is {window!r}, not {name!r}")

    def quick_calculate_with_message(where, role, name):
        """Alt+C at machine speed, whose Calculate shows a message; after OK the focus is
        back where it was, and Orca says so."""
        for attempt in range(1, QUICK_TRIES + 1):
            label = f"quick Alt+C on the {where} ({attempt})"
            step(label, lambda: quick_chord("alt", "c"), [NO_TYPE])
            step(f"{label}, Enter on the message", lambda: keys("Return"), [name])
            focus_is(label, role, name)

    # The form comes up with the focus in the brand list.
    # Orca may have spoken the form before the program was found on the bus: the start is
    # heard from Orca's greeting on.
    speech.seen = max((i + 1 for i, u in enumerate(speech.lines()) if "screen reader on" in
                       u.lower()), default=0)
    step("start", None, ["Brand", "list"], seconds=60)
    quick_calculate_with_message("brand list", "list", "Brand")
    heard = step("Down in the brand list", lambda: keys("Down"), [],
                 until=lambda h: any(contains(h, b) for b in BRANDS))
    brand = next((b for b in BRANDS if contains(heard, b)), None)
    if brand is None:
        faults.append("Down in the brand list: no brand spoken")
        brand = BRANDS[0]
    price = price_of(data_folder, brand, 0)
    step("Tab to the first type", lambda: keys("Tab"), ["Crosstrainers", "check box"])
    quick_calculate_with_message("first type", "check box", "Crosstrainers")
    step("Space ticks it", lambda: keys("space"), ["checked", f"{price}.00"])
    # Calculate answers by ear even when the total stays what it was.
    step("Alt+C with no quantity", lambda: keys("alt+c"), ["Your Total is: $0.00"])
    step("Tab to its quantity", lambda: keys(*["Tab"] * 5), ["Crosstrainers quantity", "0"])

    def typed_and_taken_in(text):
        """Types into the quantity box, and ends once Orca has taken in the caret's move to the
        end of the text, which it says nothing for. Orca reads the caret where it is when it
        gets to a move: a key sent before then has moved it on, Orca files the older move at
        the newer place, and then passes over the newer move as one it has already presented."""
        since = os.path.getsize(orca_log)
        typed_into_focus(app, text)
        orca_took_in(orca_log, since, "Dequeued object:text-caret-moved "
                     f"[text | Crosstrainers quantity] ({len(text)},")

    step("12 typed", lambda: typed_and_taken_in("12"), ["2"])

    def by_word(key):
        """Ctrl held over the key until Orca has answered, as a hand holds it. Orca tells a move
        by a word from one by a character by the modifiers of the last key it has seen when the
        caret's move reaches it: after a chord let go at machine speed on a slow machine that is
        the Ctrl key's release, and Orca reads the character at the caret instead of the word."""
        xdotool("keydown", "ctrl", "key", key)
        speech.wait_for(lambda heard: any(not u.lower().endswith("control") for u in heard), 30)
        xdotool("keyup", "ctrl")

    # Moving by words asks for the word at the caret, at the start and at the very end.
    step("Ctrl+Left", lambda: by_word("Left"), ["12"])
    step("Ctrl+Right", lambda: by_word("Right"), ["12"])
    total = f"${12 * price}.00"
    step("Alt+C (Calculate)", lambda: keys("alt+c"), [f"Your Total is: {total}"])
    step("Alt+C again, nothing changed", lambda: keys("alt+c"), [f"Your Total is: {total}"])
    # Orca's flat review reads the line under the focus: the row's type and amounts.
    step("KP_Up (review the line)", lambda: keys("KP_Up"),
         ["Crosstrainers", f"{price}.00", "12", total])

    def through_menus(*path):
        """Each key once the one before was heard to land: a menu opened or an item reached
        (a busy screen reader hands keys on late, and a key sent before its menu is up is
        lost)."""
        for key, heard in path:
            before = len(speech.lines())
            keys(key)
            deadline = time.monotonic() + 10
            while heard and not contains(speech.lines()[before:], heard) \
                    and time.monotonic() < deadline:
                time.sleep(0.05)

    # The colour commands say what they did; the focus stays in the quantity box.
    step("Preferences, Colors, Custom",
         lambda: through_menus(("alt+p", "Colors"), ("Right", "Custom"), ("Return", None)),
         ["Select Color"])
    step("Enter takes the colour", lambda: keys("Return"), ["Background colour red"])
    focus_is("after the colour dialog", "text", "Crosstrainers quantity")
    step("Preferences, Colors, Default",
         lambda: through_menus(("alt+p", "Colors"), ("Right", "Custom"), ("Down", "Default"),
                               ("Return", None)),
         ["Background colour Default"])
    focus_is("after Default", "text", "Crosstrainers quantity")

    # The About dialog is read once, in order: title, version, description, then its buttons.
    description = "Dellimar's Shoe Store, by the Tollory team"
    about = ["About Tollory Shoes System", "1.0.0", description, "OK push button"]
    heard = step("Alt+H, A (About)", lambda: through_menus(("alt+h", "About"), ("a", None)),
                 about)
    if not in_order(heard, about):
        faults.append(f"About: not heard in the order {about}")
    if joined(heard).count(description.lower()) != 1:
        faults.append("About: the description was not heard exactly once")
    step("Esc", lambda: keys("Escape"), ["Crosstrainers quantity"])
    focus_is("after the About dialog", "text", "Crosstrainers quantity")

    # After Reset, flat review finds only what the form shows: no amount of the old order.
    step("Alt+R (Reset)", lambda: keys("alt+r"), ["Brand"])
    focus_is("after Reset", "list", "Brand")
    heard = step("Insert+KP_Home (review the top line)", lambda: orca_key("KP_Home"), ["File"])
    # Notices of the Reset may still be spoken meanwhile; the line is what flat review read.
    line = [u for u in heard if not u.lower().startswith("notification")]
    old = [w for w in ["Total", total, f"{price}.00"] if contains(line, w)]
    if old:
        faults.append(f"flat review's top line holds {old} after Reset")

    step("Alt+F", lambda: keys("alt+f"), ["Exit"])
    # Typing starts once Orca has the box as its focus, so that it knows to mask the keys.
    step("X (Exit)", lambda: keys("x"), ["Please enter password", "password text"])
    typed_at = len(speech.lines())
    logged_at = {log: os.path.getsize(log) for log in logs}

    def typed_password(password):
        # Each key is echoed as a mask; the last one's echo ends the step.
        box = pyatspi.findDescendant(
            next(w for w in app if w is not None and w.name == "Password"),
            lambda a: a is not None and a.getRole() == pyatspi.ROLE_PASSWORD_TEXT)
        typed(password)
        deadline = time.monotonic() + 20
        while box.queryText().characterCount != len(password) and time.monotonic() < deadline:
            time.sleep(0.05)

    step("a wrong password typed", lambda: typed_password(WRONG_PASSWORD), ["star"])
    step("Enter", lambda: keys("Return"), ["Incorrect password!!!", "won't terminate"])
    step("Enter on the message", lambda: keys("Return"), ["password text"])
    comes_active("after the message", "Password")
    step("Ctrl+A, the right password typed",
         lambda: (keys("ctrl+a"), typed_password(right_password)), ["star"])
    step("Enter", lambda: keys("Return"), ["Thank you for using", "Please come again"])
    step("Enter on the message", lambda: keys("Return"), [], live=False)

    # Nothing of either password, from the first key typed to the end, in any utterance; and
    # neither whole in anything spoken or logged.
    after_typing = speech.lines()[typed_at:]
    faults.extend(password_faults(after_typing, WRONG_PASSWORD))
    faults.extend(password_faults(after_typing, right_password))
    for password in (WRONG_PASSWORD, right_password):
        if any(password.lower() in u.lower().replace(" ", "") for u in speech.lines()):
            faults.append("a typed password was spoken whole")
        for log in logs:
            with open(log, encoding="utf-8", errors="replace") as text:
                if password in text.read():
                    faults.append(f"a typed password is in {os.path.basename(log)}")
    # Keys typed into the password box are logged, if at all, as masks: no key record from the
    # first password key on names a character of either password.
    letters = set(WRONG_PASSWORD.lower() + right_password.lower())
    for log in logs:
        with open(log, "rb") as text:
            text.seek(logged_at.get(log, 0))
            tail = text.read().decode("utf-8", errors="replace")
        keyed = re.findall(r"event_string=\((.)\)|'(.)' \(\d+\)", tail)
        given = sorted({c for pair in keyed for c in pair if c and c.lower() in letters})
        if given:
            faults.append(f"{os.path.basename(log)} records the keys {given} of a password")

    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print("PASS: the order and the exit were heard at every step")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

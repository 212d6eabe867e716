"""Takes one order and leaves the program by keys alone while Orca speaks, and checks what was
spoken at each step: the brand, "checked", the price, the quantity, the total, the row as
flat review reads it, the About dialog's version, the password window's prompt and the
messages; never a character of a typed password; and that the program
answers over AT-SPI after every key.

Usage: orca_order.py SPOKEN_FILE DATA_FOLDER
Exits 0 when every step was heard as expected, 1 otherwise; prints what was heard at each step.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

APP_NAME = "tollory-shoes"
BRANDS = ["Adidas", "Reebok", "Nike", "Etonic", "Converse"]
# Made of letters and digits that no text of the program holds together.
WRONG_PASSWORD = "Kpx4Wv"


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
        """Waits until what was spoken since the mark satisfies `heard_enough` (or the time is
        up), then until Orca has been quiet for a moment; what was spoken since the mark."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not heard_enough(self.since_mark()):
            time.sleep(0.1)
        self.settle()
        return self.since_mark()

    def settle(self, quiet=1.0, seconds=10):
        """Waits until nothing new was spoken for `quiet` seconds, `seconds` at most."""
        deadline = time.monotonic() + seconds
        count, since = len(self.lines()), time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - since < quiet:
            time.sleep(0.1)
            if (now := len(self.lines())) != count:
                count, since = now, time.monotonic()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "100", *names], check=True, timeout=30)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "100", text], check=True, timeout=30)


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


def price_of(data_folder, brand, column):
    """The dollars of one adult price in the data folder; the brand's last record counts."""
    price = 0
    with open(os.path.join(data_folder, "Adultprices.txt"), encoding="latin-1") as lines:
        for line in lines:
            fields = [f.strip().strip('"') for f in line.strip().split(",")]
            if len(fields) == 6 and fields[0].upper() == brand.upper():
                price = round(float(fields[1 + column]))
    return price


def contains(heard, text):
    return text.lower() in " | ".join(heard).lower()


def stars_in(heard):
    """How many masks were spoken, one a key."""
    return sum(u.lower() == "star" for u in heard)


def password_faults(heard, password):
    """What gives the typed password away in `heard`: a character of it spoken alone, or the
    whole of it."""
    faults = []
    letters = {c.lower() for c in password}
    for utterance in heard:
        words = re.findall(r"\w+", utterance.lower())
        spoken = [w for w in words if len(w) == 1 and w in letters]
        if spoken or password.lower() in utterance.lower().replace(" ", ""):
            faults.append(f"the password is given away in {utterance!r}")
    return faults


def main():
    speech = Speech(sys.argv[1])
    data_folder = sys.argv[2]
    with open(os.path.join(data_folder, "Password.txt"), encoding="latin-1") as stored:
        right_password = stored.read().split(",")[0].strip().strip('"')

    app = find_application(60)
    if app is None:
        print("FAIL: the program never came onto the accessibility bus with a window")
        return 1
    faults = []
    everything = []

    def step(what, action, wanted, seconds=20, live=True, until=None):
        """Presses the keys of one step and checks that everything in `wanted` was spoken; it
        waits for that, or for `until` when it is given."""
        speech.mark()
        action()
        heard = speech.wait_for(until or (lambda h: all(contains(h, w) for w in wanted)), seconds)
        everything.extend(heard)
        print(f"{what}: {heard}")
        faults.extend(f"{what}: {w!r} not spoken" for w in wanted if not contains(heard, w))
        if live and (fault := answers(app)) is not None:
            faults.append(f"{what}: {fault}")
        return heard

    # The form comes up with the focus in the brand list.
    step("start", lambda: None, ["Brand", "list"], seconds=60)
    heard = step("Down in the brand list", lambda: keys("Down"), [],
                 until=lambda h: any(contains(h, b) for b in BRANDS))
    brand = next((b for b in BRANDS if contains(heard, b)), None)
    if brand is None:
        faults.append("Down in the brand list: no brand spoken")
        brand = BRANDS[0]
    price = price_of(data_folder, brand, 0)
    step("Tab to the first type", lambda: keys("Tab"), ["Crosstrainers", "check box"])
    step("Space ticks it", lambda: keys("space"), ["checked", f"{price}.00"])
    step("Tab to its quantity", lambda: keys(*["Tab"] * 5), ["Crosstrainers quantity", "0"])
    step("12 typed", lambda: typed("12"), ["2"])
    # Moving by words asks for the word at the caret, at the start and at the very end.
    step("Ctrl+Left", lambda: keys("ctrl+Left"), ["12"])
    step("Ctrl+Right", lambda: keys("ctrl+Right"), ["12"])
    total = f"{12 * price}.00"
    step("Alt+C (Calculate)", lambda: keys("alt+c"), ["Total", total])
    # Orca's flat review reads the line under the focus: the row's type and amounts.
    step("KP_Up (review the line)", lambda: keys("KP_Up"),
         ["Crosstrainers", f"{price}.00", "12", total])
    # The About dialog is read with its title, version and description when it opens.
    step("Alt+H, A (About)", lambda: keys("alt+h", "a"),
         ["About Tollory Shoes System", "Version 1.0.0", "Dellimar's Shoe Store"])
    step("Esc", lambda: keys("Escape"), ["Crosstrainers quantity"])
    step("Alt+F", lambda: keys("alt+f"), ["Exit"])
    step("X (Exit)", lambda: keys("x"), ["Password", "Please enter password"])
    typing = step("a wrong password typed", lambda: typed(WRONG_PASSWORD), [],
                  until=lambda h: stars_in(h) >= len(WRONG_PASSWORD))
    stars = stars_in(typing)
    if stars != len(WRONG_PASSWORD):
        faults.append(f"{stars} stars spoken for {len(WRONG_PASSWORD)} typed characters")
    faults.extend(password_faults(typing, WRONG_PASSWORD))
    step("Enter", lambda: keys("Return"), ["Incorrect password!!!", "won't terminate"])
    step("Enter on the message", lambda: keys("Return"), ["Password"])
    typing = step("Ctrl+A, the right password typed",
                  lambda: (keys("ctrl+a"), typed(right_password)), [],
                  until=lambda h: stars_in(h) >= len(right_password))
    stars = stars_in(typing)
    if stars != len(right_password):
        faults.append(f"{stars} stars spoken for {len(right_password)} typed characters")
    faults.extend(password_faults(typing, right_password))
    step("Enter", lambda: keys("Return"), ["Thank you for using", "Please come again"])
    step("Enter on the message", lambda: keys("Return"), [], live=False)
    for password in (WRONG_PASSWORD, right_password):
        if any(password.lower() in u.lower().replace(" ", "") for u in everything):
            faults.append("a typed password was spoken whole")

    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print("PASS: the order and the exit were heard at every step")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

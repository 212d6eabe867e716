"""Presses a key combination through a Wayland compositor's own input, where its global
shortcuts see it: the keys go down in the order given and come up in the reverse order.

  gnome  through GNOME's remote desktop service (a session of org.gnome.Mutter.RemoteDesktop
         on the session bus), which takes X keysyms;
  kwin   through KWin's fake input protocol (org_kde_kwin_fake_input on the Wayland display
         WAYLAND_DISPLAY), which takes Linux input key codes. KWin lets a client use it only
         when it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.

Usage: desktop_keys.py gnome|kwin KEY...   (KEY one of the names in KEYS)
"""

import os
import socket
import struct
import sys
import time

# Name: (X keysym, Linux input key code).
KEYS = {
    "Alt": (0xFFE9, 56),
    "Super": (0xFFEB, 125),
    "Up": (0xFF52, 103),
    "Page_Up": (0xFF55, 104),
    "Page_Down": (0xFF56, 109),
    "h": (0x0068, 35),
    "F4": (0xFFC1, 62),
    "F9": (0xFFC6, 67),
    "F10": (0xFFC7, 68),
    "F11": (0xFFC8, 87),
}


def presses(keys):
    """(key, pressed) in the order they happen."""
    return [(key, True) for key in keys] + [(key, False) for key in reversed(keys)]


def gnome(keys):
    import dbus

    bus = dbus.SessionBus()
    service = dbus.Interface(
        bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
        "org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(
        bus.get_object("org.gnome.Mutter.RemoteDesktop", service.CreateSession()),
        "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    try:
        for key, pressed in presses(keys):
            session.NotifyKeyboardKeysym(dbus.UInt32(KEYS[key][0]), pressed)
            time.sleep(0.05)
    finally:
        session.Stop()


class Wayland:
    """Just enough of the Wayland wire protocol to bind one global and send it requests."""

    def __init__(self, display):
        path = display if display.startswith("/") else os.path.join(
            os.environ["XDG_RUNTIME_DIR"], display)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, object_id, opcode, *args):
        body = b""
        for arg in args:
            if isinstance(arg, str):
                text = arg.encode() + b"\0"
                body += struct.pack("=I", len(text)) + text + b"\0" * (-len(text) % 4)
            else:
                body += struct.pack("=I", arg)
        self.socket.sendall(struct.pack("=II", object_id, (8 + len(body)) << 16 | opcode) + body)

    def events(self):
        """Yields (object id, opcode, body) as they arrive."""
        while True:
            while len(self.buffer) >= 8:
                object_id, word = struct.unpack_from("=II", self.buffer)
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield object_id, word & 0xFFFF, body
            chunk = self.socket.recv(4096)
            if not chunk:
                sys.exit("the compositor closed the connection")
            self.buffer += chunk

    def roundtrip(self, on_event=lambda *event: None):
        """Sends wl_display.sync and hands every event before its answer to on_event."""
        callback = self.new_id()
        self.send(1, 0, callback)
        for object_id, opcode, body in self.events():
            if object_id == callback:
                return
            if object_id == 1 and opcode == 0:  # wl_display.error
                message = body[12:].split(b"\0")[0].decode()
                sys.exit(f"Wayland error: {message}")
            on_event(object_id, opcode, body)


def kwin(keys):
    wayland = Wayland(os.environ["WAYLAND_DISPLAY"])
    registry = wayland.new_id()
    wayland.send(1, 1, registry)  # wl_display.get_registry
    found = {}

    def on_global(object_id, opcode, body):
        if object_id == registry and opcode == 0:  # wl_registry.global
            name, length = struct.unpack_from("=II", body)
            interface = body[8:8 + length - 1].decode()
            (version,) = struct.unpack_from("=I", body, 8 + length + (-length % 4))
            found[interface] = (name, version)

    wayland.roundtrip(on_global)
    interface = "org_kde_kwin_fake_input"
    if interface not in found:
        sys.exit(f"the compositor offers no {interface} (globals: {sorted(found)})")
    name, version = found[interface]
    if version < 4:
        sys.exit(f"{interface} version {version} has no keyboard keys")
    fake_input = wayland.new_id()
    wayland.send(registry, 0, name, interface, 4, fake_input)  # wl_registry.bind
    wayland.send(fake_input, 0, "tollory-shoes end-to-end test", "desktop shortcuts")
    for key, pressed in presses(keys):
        wayland.send(fake_input, 10, KEYS[key][1], 1 if pressed else 0)  # keyboard_key
        wayland.roundtrip()
        time.sleep(0.05)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("gnome", "kwin"):
        sys.exit(__doc__)
    unknown = [key for key in sys.argv[2:] if key not in KEYS]
    if unknown:
        sys.exit(f"unknown keys {unknown}; known: {sorted(KEYS)}")
    {"gnome": gnome, "kwin": kwin}[sys.argv[1]](sys.argv[2:])


main()

"""Takes a picture of the screen through KWin's own screenshot service, writes its pixels to
OUTPUT as 8-bit B, G, R, A and prints the picture's width and height.

Usage: kwin_screenshot.py OUTPUT
"""

import os
import sys

import dbus

# QImage's 32-bit formats (RGB32, ARGB32, ARGB32 premultiplied): 0xAARRGGBB per pixel.
FORMATS_32_BIT = {4, 5, 6}


def main():
    output = sys.argv[1]
    service = dbus.Interface(
        dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
        "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    # The test's desktop has one screen.
    facts = service.CaptureActiveScreen({"native-resolution": True}, dbus.types.UnixFd(write_end))
    os.close(write_end)
    data = bytearray()
    while chunk := os.read(read_end, 1 << 20):
        data += chunk
    width, height, stride = int(facts["width"]), int(facts["height"]), int(facts["stride"])
    if int(facts["format"]) not in FORMATS_32_BIT or len(data) < stride * height:
        sys.exit(f"unexpected picture: {dict(facts)}, {len(data)} bytes")
    with open(output, "wb") as out:
        for row in range(height):
            out.write(data[row * stride:row * stride + 4 * width])
    print(width, height)


main()

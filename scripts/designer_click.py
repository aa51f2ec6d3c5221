"""Plays a person at the X display of $DISPLAY, through the XTest extension.

Usage: designer_click.py SCREENSHOT IMAGE [left|right]
       designer_click.py --at X Y [left|right]
       designer_click.py --keys TEXT|Escape
The first finds IMAGE in SCREENSHOT (exact pixels; the last match, which on
the Qt Designer screen is the component on the form rather than its
widget-box entry) and clicks its middle; the second clicks a point; the
third types a text, or presses Escape.
"""
import ctypes
import sys

import numpy
from PIL import Image


def find(screen_file, image_file):
    screen = numpy.asarray(Image.open(screen_file).convert("RGB")).astype(numpy.int32)
    image = numpy.asarray(Image.open(image_file).convert("RGB")).astype(numpy.int32)
    h, w = image.shape[:2]
    # Candidates: where the middle row's first pixel matches; then whole rows.
    row = image[h // 2]
    ys, xs = numpy.nonzero(numpy.all(screen == row[0], axis=2))
    found = None
    for y, x in zip(ys, xs):
        top, left = y - h // 2, x
        if top < 0 or left + w > screen.shape[1] or top + h > screen.shape[0]:
            continue
        if numpy.array_equal(screen[top:top + h, left:left + w], image):
            found = (int(left + w // 2), int(top + h // 2))
    return found


def open_display():
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no display")
    return x11, xtst, ctypes.c_void_p(display)


def keys(text):
    x11, xtst, display = open_display()
    names = ["Escape"] if text == "Escape" else list(text)
    for name in names:
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
    x11.XCloseDisplay(display)


def click(x, y, button):
    x11, xtst, display = open_display()
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)
    number = 3 if button == "right" else 1
    xtst.XTestFakeButtonEvent(display, number, 1, 0)
    xtst.XTestFakeButtonEvent(display, number, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def main():
    if sys.argv[1] == "--keys":
        keys(sys.argv[2])
        return
    if sys.argv[1] == "--at":
        click(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "left")
        return
    where = find(sys.argv[1], sys.argv[2])
    if not where:
        raise SystemExit("designer_click: %s is not on the screen" % sys.argv[2])
    click(where[0], where[1], sys.argv[3] if len(sys.argv) > 3 else "left")
    print("designer_click: clicked at %d,%d" % where)


if __name__ == "__main__":
    main()

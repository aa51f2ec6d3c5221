"""Clicks, on the X display of $DISPLAY, on an image as a screenshot shows it.

Usage: designer_click.py SCREENSHOT IMAGE [left|right]
Finds IMAGE in SCREENSHOT (exact pixels; the last match, which on the Qt
Designer screen is the component on the form rather than its widget-box
entry) and clicks its middle through the XTest extension.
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


def click(x, y, button):
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no display")
    display = ctypes.c_void_p(display)
    xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XFlush(display)
    number = 3 if button == "right" else 1
    xtst.XTestFakeButtonEvent(display, number, 1, 0)
    xtst.XTestFakeButtonEvent(display, number, 0, 0)
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def main():
    where = find(sys.argv[1], sys.argv[2])
    if not where:
        raise SystemExit("designer_click: %s is not on the screen" % sys.argv[2])
    click(where[0], where[1], sys.argv[3] if len(sys.argv) > 3 else "left")
    print("designer_click: clicked at %d,%d" % where)


if __name__ == "__main__":
    main()
